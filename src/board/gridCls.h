// The grid board's model and the rules of a turn. The board object owns it, and links it to the view and the managers
// before `createGrid`.
//
// A turn starts with a swap. Its matches are removed, and the last removal to end starts the settle loop, which lets
// tiles fall and match again until nothing is in flight; then the lava grows and the crossbones count down. The player
// may swipe all the while: whatever works on a tile blocks its cell, and so keeps everything else away from it.
#pragma once

#include <cstdint>

#include "board/records.h"
#include "engine/sound.h"
#include "interface/board_face.h"

namespace ossivar {
class hudcls;
class menucls;
}  // namespace ossivar

namespace ossivar::board {

class blockersCls;
class clonerCls;
class fireBallCls;
class GUICls;
class lavaCls;
class LogCls;
class tileCls;
class wildsCls;

struct GridOptions {
  const GridTemplate& gridtemplate;
  GUICls& GUI;
  LogCls& LOG;
  tileCls& Tile;
  fireBallCls& FireB;
  clonerCls& Cloner;
  wildsCls& Wild;
  lavaCls& Lava;
  blockersCls& Blocker;
  hudcls& hudobj;
  int jokerseed = 0, lavaseed = 0;
  bool soundOn = true;
  Callback endgameCallback = {};
};

struct SoundTable {
  Sound mySound1;  ///< A swap, and a swap back.
  Sound mySound2;  ///< A tile landing in a shuffle.
  Sound mySound3;  ///< A joker's explosion, and each hit of a crossbones' blast.
  Sound mySound4;  ///< A chain breaking.
  Sound mySound5;  ///< A knock; not played.
  Sound mySound6;  ///< A crossbones going off.
  Sound mySound7;  ///< A fall; not played.
  Sound mySound8;  ///< A tile burning away.
  Sound mySound9;  ///< A tile spiralling off at the end.
};

class gridCls : public BoardFace {
 public:
  static constexpr int spawnRow = 1;
  static constexpr int firstmaprow = 2;       ///< The first row of play.
  static constexpr size_t matchCount = 3;     ///< The shortest run that matches.
  static constexpr size_t chainColours = 10;  ///< The highest code whose chains are released by colour.

  gridCls(Engine& engine, const GridOptions& gridoptions);

  // Construction and state (gridCls.cpp)

  /// Builds the cells from the template and starts play. Called once.
  void createGrid();
  void removeGrid();
  GoalCounters goalCounters() const override;

  bool inPlayArea(Cell cell) const { return grid.contains(cell) && cell.row >= firstmaprow; }
  /// The cells of the play area above, below, left and right of it.
  std::vector<Cell> sidesOf(Cell cell) const;
  bool takesSwipes() const { return touchenabled && !gameending && !exit; }
  /// Nothing is swapping, falling, firing, shuffling or being removed, and nothing is about to.
  bool isAtRest() const;
  /// Puts off the idle move check.
  void noteAction();
  void play(Sound SoundTable::*sound) const;

  // Swaps (swap.cpp)

  bool IsValidMove(Cell origin, Cell dest) const;
  /// True when the swap has started, whatever comes of it.
  bool Swap(Cell origin, Cell dest);

  // Matches (matches.cpp)

  /// Removes the runs through the pivot, if there are any. The callback hears the answer before it is returned.
  bool IsThereAMatch(const TilePtr& P, const std::function<void(bool)>& callback = {});
  /// Claims a tile for a match, if it is free.
  bool setmatched(TileRecord& T);
  /// Checks every tile that has landed since the last check.
  void removeMatches();

  // Falls and the settle loop (refill.cpp)

  /// Starts the settle loop, unless it is running. Its end is then the end of a turn.
  bool collapse();
  /// A cell has come back into play without a removal. Whatever fall or match it was holding up now happens;
  /// a fall alone does not count as a turn.
  void cellReleased();
  /// Lets one of the tiles that the cell refills from fall, if it has anywhere to go.
  void cascadechk(Cell cell);
  /// Finds where that tile can fall and starts the fall. In the spawn row, it is a new tile that falls.
  bool cascade(TilePtr S);
  /// Starts the tile's fall to the first cell of its path.
  bool move(TilePtr T);
  void decrementCrossBones();

  // Hints and shuffles (hints.cpp)

  /// Once the player has hesitated: hints a move, or else shuffles, or else gives up.
  void checkformove();
  /// True when a shuffle has started.
  bool Shuffle();

  // The end of the level (ending.cpp). Between them, these call back once.

  /// Fires the powers that are left, flies the tiles away, and then calls back.
  void endGame(Callback callback);
  /// Stops the board and calls `endgameCallback` at once.
  void exitGame();

  // Spare operations, which play does not use (spare_rules.cpp)

  void setStatus();
  /// Writes, every second, the cells whose tile stands for a colour that is not its own.
  void printmatch();
  /// Plays at random until `stop` is set.
  void randomSwap();
  void glowall();
  void normalall();
  /// Puts a joker watermark on the tile's cell and the active cells around it.
  void matchWild(const TileRecord& T);
  /// Removes the tiles under the watermarks.
  void removeWilds();
  /// Shows which way to swipe a tile, until the node is removed.
  Node showSwipeArrow(const TileRecord& T, Direction direction);

  CellArray grid;                   ///< The cells.
  const GridTemplate gridtemplate;  ///< What they were built from.
  const int numrows, numcols;       ///< The size of the board, with its spawn row.
  const int jokerseed;              ///< A random tile is a joker 1 time in this many; 0 is never.
  const int lavaseed;               ///< A skull beside lava is covered after 1 turn in this many; 0 is never.

  GUICls* GUI;               ///< The view.
  LogCls* Log;               ///< The trace log.
  tileCls* Tile;             ///< The tile manager.
  fireBallCls* FireB;        ///< The fireball manager.
  clonerCls* Cloner;         ///< The cloner manager.
  wildsCls* Wild;            ///< The joker manager.
  lavaCls* Lava;             ///< The lava manager.
  blockersCls* Blocker;      ///< The blocker manager.
  hudcls* hud;               ///< Keeps the score and the moves.
  menucls* mnu = nullptr;    ///< The level's menu; the owner sets it.
  Callback endgameCallback;  ///< The owner's end of the level.

  int cellCoverCnt = 0;  ///< Covers still in place.
  int blockcount = 0;    ///< Tiles still chained. It no longer drops once the level is ending.
  std::array<std::vector<Cell>, chainColours> chainedTiles;  ///< Where they are; those of code k in list k - 1.

  int removecnt = 0;            ///< Removals in flight.
  int movecnt = 0;              ///< Falls in flight.
  int wildcnt = 0;              ///< Jokers on the board.
  bool collapseactive = false;  ///< The settle loop is running.
  int EmptyCells = 0;           ///< Empty active cells that its last pass came across.
  bool shuffling = false;       ///< From the start of a shuffle until its first pair has landed.
  int nomovefoundcnt = 0;       ///< Move checks in a row that found nothing.
  std::int64_t lastAction;      ///< When anything last happened, in calendar seconds.
  Task movechktid;              ///< The move check's timer.
  bool gameending = false;      ///< The end of the level has begun.
  bool exit = false;            ///< The board has stopped: nothing falls or is removed any more.

  bool sounds;  ///< The player's sound setting.
  SoundTable soundTable;

  enum class Status { Ready };
  Status status = Status::Ready;  ///< Kept by `setStatus`.
  bool stop = false;              ///< Ends `randomSwap`.
  int wildWMcnt = 0;              ///< Joker watermarks on the board.

 private:
  static constexpr Duration pollPeriod = 250ms;

  void buildCell(Cell cell);
  void addEdgeArt();
  void loadSounds();
  void place(const TilePtr& T, Cell cell);
  void exchange(TilePtr A, TilePtr B);
  /// Takes a tile and its cell out of play for a swap or a shuffle, and gives them back.
  void hold(TileRecord& T);
  void release(TileRecord& T);
  bool anySwapping() const;
  void trace(Cell cell, std::string_view label);

  void slidePair(const TilePtr& swiped, const TilePtr& partner, Callback onArrival);
  /// Both tiles of a swap have arrived: they combine, match or go back.
  void chkendofmove(const TilePtr& swiped, const TilePtr& partner);
  bool combine(const TilePtr& swiped, const TilePtr& partner);
  bool matchSwapped(const TilePtr& swiped, const TilePtr& partner);
  void swapBack(const TilePtr& swiped, const TilePtr& partner);

  bool findmatches(const TilePtr& P, int colour);
  std::vector<TilePtr> claimLine(TileRecord& P, Heading oneWay, Heading otherWay);
  bool isCheckProvisional() const;

  bool isInFlight() const { return movecnt > 0 || removecnt > 0; }
  /// One pass of the settle loop and its end check, unless something is in flight.
  void chkopentile();
  void fillOpenCells();
  /// Ends the settle loop, runs its next pass, or looks again later.
  void chkforendofcollapse(bool afterPass);
  void endSettleLoop();
  std::optional<Cell> searchStraight(Cell from) const;
  std::optional<Cell> searchAside(const TileRecord& S) const;
  TilePtr spawn(Cell cell);
  void land(const TilePtr& T);

  bool canmatch(Cell cell) const;
  bool scanformoves(size_t length);
  bool hintSpecialPair(Cell cell);
  bool hintRun(Cell mover, Heading heading, std::initializer_list<Heading> ways, size_t length);
  void shuffleTiles();
  void unshuffletiles(std::vector<TilePtr> tiles);
  void dealTile(const TilePtr& T, bool endsShuffle);
  void endShuffle();

  void beginEnding();
  /// Fires the power skulls and then the jokers, round after round, and clears the grid when none is left.
  void removePWRTiles();
  void clearGrid();
  void flyAway(const TilePtr& T);
  void reportEnd(const Callback& callback);

  void removeMarkedTiles();

  Engine& engine;
  Scope scope;
  bool turnOpen = false;  ///< Tiles have been removed since the lava last grew and the crossbones last counted.
  Task releaseCheck;      ///< Pending after `cellReleased`.
  Callback onCleared;     ///< What `endGame` was given.
  int tilesLeaving = 0;   ///< Tiles still on their way off the board.
  bool endReported = false;
};

}  // namespace ossivar::board
