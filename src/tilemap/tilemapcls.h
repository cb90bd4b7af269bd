// The tile-map board: the second of the game's two boards. It has no turns. Every empty cell refills itself by pulling
// a tile from a neighbour, and the player may swipe whatever is at rest while the rest of the board is still busy.
//
// Its level scene owns it: builds it, sets `hud`, `mnu` and `FlameBlockers`, registers its callbacks and calls `reset`.
// Positions are content units from the board's origin, the centre of the cell in row 1, column 1.
//
// Two rules keep it from ever waiting in vain. Play goes on through `afterStep`, never through the end of a tile's own
// animation, which is lost if the tile goes first. And what is under way is counted by looking, not by keeping score.
#pragma once

#include <array>
#include <chrono>
#include <deque>

#include "engine/scope.h"
#include "interface/board_face.h"
#include "tilemap/blockers.h"
#include "tilemap/board_art.h"
#include "tilemap/cryskulldefCLS.h"
#include "tilemap/flameblockCLS.h"
#include "tilemap/lavaCls_old.h"

namespace ossivar {
class hudcls;
class menucls;
class particleCLS;
class Utility;
}  // namespace ossivar

namespace ossivar::tilemap {

class hangingskullcls;
class hskullchainscls;

/// What the board borrows from the running game.
struct BoardContext {
  Engine& engine;
  Sheets& sheets;
  Utility& utility;
  particleCLS& P;  ///< The catalogue of particle effects.
};

struct BoardSetup {
  Group dspgrp;       ///< The scene's group, which the board's layers go into.
  Group flashDspgrp;  ///< The scene's group for effects. The board moves it, and removes it when it is destroyed.
  GridTemplate tilemaptemplate;
  double gridx = 0, gridy = 0;                ///< The board's origin, in content coordinates.
  double tilewidth = 100, tileheight = 116;   ///< The size of a cell.
  double tilespacing = 0;                     ///< The gap between cells.
  std::vector<std::string> sheetinfo = {};    ///< One sheet for each colour.
  std::vector<std::string> imagesheets = {};  ///< The picture file of each.
  int blocktiles = 0;                         ///< The number on the gear head.
  int blocktilesSeed = 0;                     ///< One new tile in so many is a block tile; 0 is none.
  int blocktilesmoves = 0;                    ///< The highest counter of a block tile; 0 is no counter.
  int blocktilesincrement = 0;                ///< Only kept.
  int level = 1;                              ///< Tips show on the first three levels.
};

enum class BoardEvent {
  OnGridTouch,    ///< Never raised.
  EndTileMatch,   ///< A swap has made a run, and its move is about to be spent.
  EndOfCollapse,  ///< Never raised.
  EndTileSwap,    ///< A swap, or a swap back, has been started or refused.
  EndGame,        ///< The level is over and the board is bare. Raised once.
  RewindTime,     ///< The time control was tapped.
  ShowMsg,        ///< Never raised.
  OnAfterGridReset,
};

/// What comes with an event.
struct EventDetail {
  std::vector<Cell> tilesToRemove;  ///< With `EndTileMatch`; always empty.
  bool match = false;               ///< With `EndTileSwap`, when no match has been judged yet.
};

enum class BoardStatus {
  Ready,
  Shuffling,  ///< The shuffle control has been tapped.
  Shuffle,    ///< The tiles are in the air.
};

/// How far an empty cell looks for a tile to pull.
enum class Reach {
  Beside,     ///< Only to the neighbours that its template names.
  PastFixed,  ///< Past what stands fixed there too, once nothing else on the board would fill it.
};

/// The ways of a fireball.
enum class Heading { L, R, U, D, UL, UR, DR, DL };

enum class Tip { PowerPair = 1, PowerRun, LongRun, PlainRun };

/// A tile's small animations.
enum class Wiggle {
  Shake,
  dwnB,   ///< A bounce that dies down.
  upB,    ///< Does nothing.
  upBx,   ///< Does nothing.
  Horzx,  ///< A jiggle from side to side.
  Wigg,   ///< Rocking.
  Pulse,
  OrbBlink,
};

/// A cell as the player sees it.
struct CellView {
  Cell cell;
  Point centre;  ///< In content coordinates.
  OccupantKind kind = OccupantKind::Tile;
  int index = -1;     ///< The colour of its skull; negative where none shows.
  int pidx = 0;       ///< That skull's power.
  bool free = false;  ///< It can be swapped now.
  int chains = 0;     ///< Hits left on its chain.
  int armour = 0;     ///< Layers over that chain, a knocker among them.
  bool plate = false, glassCover = false, bottomGlass = false;
  bool spawner = false;  ///< Its cell is meant to stand empty between two spawns.
};

/// A skull that is still held above the board.
struct HangingView {
  Point centre;    ///< In content coordinates.
  int chains = 1;  ///< Those still whole.
};

class tilemapimagecls : public BoardFace {
 public:
  /// Builds the board out of sight.
  tilemapimagecls(const BoardContext& context, BoardSetup setup);
  ~tilemapimagecls() override;
  tilemapimagecls(const tilemapimagecls&) = delete;
  tilemapimagecls& operator=(const tilemapimagecls&) = delete;

  // ---- For the level scene

  void setCallback(BoardEvent event, Callback callback);
  void setCallback(BoardEvent event, std::function<void(const EventDetail&)> callback);
  /// Drops the board into view. When it has settled, play is armed and `OnAfterGridReset` raised.
  void reset();
  /// Opens or closes the board to swipes, and brightens or dims it.
  void enabletouch();
  void disabletouch();
  /// The shuffle at the start of a level is like any other.
  void shuffle(bool startingshuffle = false);
  void addmoves(int count);
  /// Winds the level down and then raises `EndGame`. To `quit` is not to wait for the board to come to rest.
  void endGame(bool quit = false);
  /// Stops everything at once and removes the board from the screen. Its counters can still be read.
  void destroy();
  GoalCounters goalCounters() const override;

  hudcls* hud = nullptr;   ///< Needed from `reset` on.
  menucls* mnu = nullptr;  ///< Optional.
  int FlameBlockers = 0;   ///< One spawn in so many is a flame blocker; 0 is none.
  BoardStatus status = BoardStatus::Ready;

  // ---- For onlookers (observation.cpp)

  /// It takes swipes, and nothing is swapping, falling, firing, shuffling, being removed or about to be.
  bool isIdle() const;
  /// The play rows, column by column, each from the top.
  std::vector<CellView> cells() const;
  std::vector<HangingView> hangingSkulls() const;
  OccupantPtr occupant(Cell cell) const { return tiles[cell]; }
  int DropTiles() const;          ///< Empty cells that are pulling.
  int tilesintransition() const;  ///< Tiles on their way to their cells.
  int SpecialCnt() const;         ///< Power skulls that have fired and not yet left.
  bool gameending() const { return ending.begun; }
  /// The last sweep has begun.
  bool gameended() const { return ending.swept; }

  const GridShape shape;

  // ---- The steps of play

  /// A tile for the cell, of that colour or code. The caller puts it in the cell.
  OccupantPtr createTile(Cell cell, int idx = code::randomColour, Power pidx = Power::None);
  /// An empty cell that is not yet pulling. The caller puts it in the cell.
  OccupantPtr createCascade(Cell cell);
  /// With `chkMatch`, a swap that neither makes a run nor combines two powers is taken back.
  void swaptiles(Cell from, Direction direction, bool chkMatch);
  /// Removes the runs through that tile, and answers whether there were any.
  bool checkForMatch(OccupantPtr tile);
  /// Burns a tile, scores it and refills its cell, unless glass or chains hold it.
  void removeTween(OccupantPtr tile);
  /// Fires a power skull, which then leaves the board.
  void runSpecialTile(OccupantPtr tile);
  /// With `ds`, it also hits the cell it starts from.
  void fireball(OccupantPtr launcher, Heading heading, bool ds = false);
  /// Starts an empty cell's pull. Anything else, or nothing, is ignored.
  void cascadetile(OccupantPtr empty);
  /// Disposes of an occupant that has left its cell.
  void destroyTile(OccupantPtr dtile);

  // ---- Operations that no level uses (reaper.cpp, spare.cpp)

  /// The reaper gathers the board in widening rings, and the level then ends.
  void activateReaper(OccupantPtr reaper);
  /// `t` is the height of a bounce, or the number of repeats.
  void wiggleTile(OccupantPtr tile, int t, Wiggle wtype);
  /// Bounces the skull in its cell. There is no upward bounce, so the second does nothing.
  void dwnbounce(OccupantPtr tile);
  void upbounce(OccupantPtr tile) { wiggleTile(std::move(tile), 0, Wiggle::upB); }
  /// Swells the tile's skull a little.
  void pulse(OccupantPtr tile) { wiggleTile(std::move(tile), 2, Wiggle::Pulse); }
  /// Pops a tile's whole group once.
  void pulse(const Group& t);
  /// Takes off the tile's top layer as if it were glass.
  void removeGlass(Occupant& tile);
  /// A time rewind, a life or a shuffle rises from the cell.
  void awardgift(Cell cell);
  /// Glass slides out over the cells around that one.
  void crystalBlockerNoMoves(Cell cell);
  /// Removes the block tiles whose moves have run out, and spreads the growing-lava cells by one.
  void growx();
  /// Fills the board afresh with random tiles.
  void resettilemap();
  /// Wakes a random blocker of the queue.
  void activenextblocker();
  /// Puts a hidden orb behind the tiles.
  void createShotOrb();
  /// Draws one dot of a fireball's trail.
  void snaptest();
  /// Runs a timer that does nothing, until the level ends.
  void GridTest();
  /// Clears the board every fifteen seconds.
  void memTest();
  /// These measure the memory in use; the first keeps its texts in `memoryAtStart`.
  void printBegMem() { memoryAtStart = printMem(); }
  std::array<std::string, 2> printMem() const;

  struct Reapers {
    int reapercount = 0;      ///< Reaper tiles still to be made.
    int reaperrandom = 10;    ///< One new tile in so many is one; 0 is every tile.
    int reapersmax = 1;       ///< The most on the board at once.
    int reapersactive = 0;    ///< On the board now.
    bool reapstatus = false;  ///< A reaper is gathering the board.
  } reapers;
  std::vector<Cell> blockerq;  ///< Blockers waiting to be woken.
  OccupantPtr activeblocker;   ///< The one woken last.
  std::array<std::string, 2> memoryAtStart;

 private:
  friend class blockers;
  friend class cryskulldefCLS;
  friend class flameblockCLS;
  friend class lavaCls_old;

  using Seconds = std::int64_t;  ///< A reading of the calendar clock.

  /// A plate or a pane of glass under a cell.
  struct Inlay {
    Sprite sprite;
    bool active = false;  ///< Still to be cleared.
  };

  struct Spawner {
    void stopSpawner() const { Stid.cancel(); }

    Cell cell;
    Sprite Center;         ///< Its picture.
    Task Stid = {};        ///< Looks for a neighbour to feed.
    bool inSpawn = false;  ///< A tile is growing in it.
  };

  /// One of the power-up buttons.
  struct Control {
    void enable();
    void disable();
    void setCount(int count);

    Image image;
    Text cnttxt;  ///< Shows `cnt`.
    int cnt = 0;  ///< How many the player has.
    bool enabled = true;
  };

  struct Fireball;
  struct Hint;
  struct Search;

  // tilemapcls.cpp
  void buildLayers();
  void buildCell(Cell cell);
  void hangSkulls(Sheets& sheets);
  /// Goes on with play when the animations begun so far have run for that long. The board is not idle meanwhile.
  void afterStep(Duration time, Callback next);
  void raise(BoardEvent event) const;
  Seconds seconds() const;
  void vibrateDevice() const;
  CellType cellType(Cell cell) const;
  OccupantPtr makeOccupant(OccupantKind kind, Cell cell);
  /// Puts a new occupant in its cell, and answers the one it displaces.
  OccupantPtr seat(const OccupantPtr& occupant);
  /// Makes two occupants trade cells, without moving their pictures.
  void exchangeCells(const OccupantPtr& a, const OccupantPtr& b);
  bool holds(const OccupantPtr& occupant) const { return tiles[occupant->cell] == occupant; }
  /// A knocker keeps whatever stands in the cell where it is, and as it is.
  bool isHeld(Cell cell) const { return Bobj.holdsCell(cell); }
  /// A looping effect, which ends with `stopEffect` or with the board.
  std::optional<std::string> startEffect(std::string_view effect, const Group& emitters, const Group& particles,
                                         Point position = {});
  void stopEffect(const std::optional<std::string>& name);

  // observation.cpp
  /// Something is swapping, falling, firing, shuffling or being removed, or a hit has yet to be served. With
  /// `Reach::Beside`, a cell that could fill only past what stands fixed beside it does not count as about to.
  bool isBusy(Reach reach) const;
  /// Not busy, and nothing is about to spawn or spread: what stands in the cells stays there.
  bool isStill(Reach reach) const;
  CellView viewOf(Cell cell) const;

  // reset.cpp
  void gridcollapse();
  void armPlay();
  void setSpecialTiles();
  void placeSpecialCell(Cell cell);
  void layPlate(Cell cell);
  void abandonReset();
  void matchedNext();
  void startdestroyedHitsQ();

  // tiles.cpp
  static Image addOrb(const Group& parent);
  void dressForCell(const OccupantPtr& tile, bool asBlockTile);
  void makeBlockTile(const OccupantPtr& tile);
  void makeReaper(Occupant& tile);
  void rotateOn(const OccupantPtr& tile);
  void showPower(Occupant& tile);
  void showInCell(const Occupant& occupant) const;

  // touch.cpp
  bool takesSwipes() const;
  void listenForSwipes(const OccupantPtr& occupant);
  void listener(const OccupantPtr& occupant, const Touch& touch);
  void takeHold(const OccupantPtr& occupant, const Touch& touch);
  void letGo();
  void fadeBoard(double alpha);

  // swap.cpp
  void beginSwap(const OccupantPtr& swiped, const OccupantPtr& other, Direction direction, bool chkMatch);
  bool judgeSwap(const OccupantPtr& swiped, const OccupantPtr& other);
  void combine(const OccupantPtr& swiped, const OccupantPtr& other);
  void countDownBlockTiles();
  void popCell(Cell cell);

  // matches.cpp
  std::vector<Cell> runFrom(Cell cell, Step step, int colour) const;
  std::vector<Cell> runThrough(Cell cell, Step axis, int colour) const;
  void showMatches(const std::vector<Cell>& matchedtiles);
  void replaceWithNewPower(Cell cell, int colour, Power kind);

  // removal.cpp
  /// Starts an occupant's own way of leaving.
  void destroyOccupant(const OccupantPtr& occupant);
  void removeBlocks(const OccupantPtr& tile);
  void breakBottomGlass(Cell cell);
  void removeGlsTween(Cell cell);
  void showGlassCount() const;
  void markNeighbours(Cell cell);
  void clearPlate(Cell cell);
  void burn(const OccupantPtr& tile);
  void awaitFiring(const OccupantPtr& tile);
  void drop(const OccupantPtr& tile);
  /// Leaves an empty cell in the occupant's place and answers it; nothing if the occupant has lost its cell already.
  OccupantPtr vacate(const OccupantPtr& occupant);
  /// For flame blockers and lava: the piece leaves within a second of a neighbour being cleared.
  void leaveWhenMatchedNext(const OccupantPtr& piece);
  /// The piece flares up and fades, and its cell refills.
  void flareAway(const OccupantPtr& piece, Callback whenGone = {});
  void cleanUpTiles();
  void freeOccupant(Occupant& occupant);

  // refill.cpp
  void startCascade(Cell cell) { cascadetile(tiles[cell]); }
  void stopCascade(Occupant& empty);
  void pullStep(const OccupantPtr& empty);
  /// The cell that the empty cell pulls from now. Past what stands fixed beside it only on a board that would
  /// otherwise be still, so that it never takes a tile that the neighbour's own refill would bring.
  std::optional<Cell> findSource(const Occupant& empty, Reach reach) const;
  /// The empty cell's template lets it pull from that side, and the side is on the board and open.
  bool linksTo(const Occupant& empty, const Link& link) const;
  /// The tile there may be drawn into the empty cell now.
  bool mayPull(const Occupant& empty, Cell source) const;
  /// What stands in the cell stays until something frees it, so a tile may be pulled past it.
  bool standsFixed(Cell cell) const;
  /// The first cell from `cell` on that side that does not stand fixed, or the board's edge.
  Cell pastFixed(Cell cell, Step side) const;
  /// Where the empty cell would pull from past what stands fixed on that side, if something does.
  std::optional<Cell> sourcePastFixed(const Occupant& empty, const Link& link) const;
  bool isPulling(Cell cell) const { return shape.inPlay(cell) && tiles[cell]->cascade(); }
  bool isAboutToPull(const Occupant& empty, Reach reach) const;
  void replaceTile(Cell target, Cell source);
  void replaceWithNew(Cell cell);
  void TransitionTile(Cell cell);
  /// One cell of a tile's fall.
  struct Leg {
    Cell to;
    Duration time;
    bool landing = false;
  };
  /// Moves the tile through those cells, one after the other, turning by `spin` in each that it does not land in.
  void fallThrough(const OccupantPtr& tile, std::vector<Leg> legs, double spin);
  void land(const OccupantPtr& tile);
  /// Grows a new occupant from a speck, and then gives it its cell.
  void growIntoCell(const OccupantPtr& newcomer, double scale, Duration time, Callback whenSeated);

  // spawners.cpp
  void createSpawner(Cell cell);
  void startSpawner(Spawner& spawner, Duration period);
  void deleteSpawner();
  bool isAboutToSpawn(const Spawner& spawner, Reach reach) const;
  /// An empty cell beyond what stands fixed on that side of the spawner waits for nothing but its new tile.
  bool isAwaitedPastFixed(const Spawner& spawner, const Link& link) const;
  void spawn(Spawner& spawner);
  OccupantPtr createBaby(Cell cell);

  // powers.cpp, fireballs.cpp
  void sendFireballs(const Occupant& launcher);
  void sendOrbs(const OccupantPtr& launcher);
  void orbArrives(const OccupantPtr& launcher, Cell target);
  void strike(const OccupantPtr& occupant);
  void applyHit(const OccupantPtr& occupant);
  void flyOn(const std::shared_ptr<Fireball>& ball);
  bool passCell(const Fireball& ball);
  void drawTrail(Point from, Point to);
  void drawTrailDot(Point centre);
  void SnapFade() const;

  // hints.cpp
  void checkformove();
  void scanformoves();
  void noMoveFound();
  void scanBetweenTouches();
  std::optional<Hint> findMove(const Search& search) const;
  std::optional<Hint> findMoveAt(Cell cell, const Search& search) const;
  void showHint(const Hint& hint);
  void showSwipeArrow(Direction direction, Cell cell, Tip tip);
  void slideArrow(Point from, Point to);
  void showmsg(Tip msg, Cell cell);
  void hideHint();

  // shuffle.cpp
  bool isShuffling() const { return status != BoardStatus::Ready || shuffler.running; }
  void shuffleTiles();
  void trancomplete(std::vector<OccupantPtr> tilestoshuffle);
  void unshuffletiles(std::vector<OccupantPtr> tilestoshuffle);
  void endofshuffle();

  // ending.cpp
  bool isAtRest() const;
  void sweep();
  void flyOut(const OccupantPtr& occupant);
  bool isBare() const;

  // controls.cpp
  void buildControls();
  Control addControl(std::string_view image, double x, int count, Callback onTap);
  void onShuffleTap();
  bool spend(Control& control, int& stock);

  // animations.cpp
  /// Moves an occupant's group to its cell, under any knocker there, in place of any move it is making.
  void glide(Occupant& occupant, Tween tween, Duration time);
  /// As `glide`, but to that cell, and then on.
  void glideTo(Occupant& occupant, Cell cell, Tween tween, Duration time, Callback then = {});
  void shake(const Node& object);
  void shakeTile(const OccupantPtr& tile);
  void shakeGrid();
  bool popIfAtRest(const Group& group);
  Task jiggle(const Node& node, double swingLeft, Duration beat);
  void glow(const OccupantPtr& occupant);
  void glowTween(const OccupantPtr& tile);
  void orbBlink(const OccupantPtr& tile);
  void flyingChains(Cell cell);
  /// A layer flashes, swells and is gone.
  void shatter(const Sprite& layer);

  // reaper.cpp, spare.cpp
  void spinReaper(const OccupantPtr& reaper);
  void sweepRings(const OccupantPtr& reaper);
  void reap(const Occupant& reaper, Cell cell);
  void bounceImage(const OccupantPtr& tile, double height);
  void rock(const OccupantPtr& tile, int cycles);
  void blinkOrb(const OccupantPtr& tile);

  Engine& engine;
  Utility& utility;
  particleCLS& P;
  Scope scope;
  const BoardSetup setup;
  GridTemplate tilemaptemplate;  ///< The working copy, in which cells may turn to lava.
  BoardArt art;
  SoundTable soundTable;  ///< Left silent when sounds are off.
  const bool vibrate;     ///< The vibration setting, as it was when the board was built.
  std::array<std::function<void(const EventDetail&)>, 8> callbacks;
  std::vector<std::string> effects;  ///< The particle effects that are running.
  int stepsPending = 0;              ///< Calls of `afterStep` that have yet to go on.
  bool tornDown = false;

  Grid<OccupantPtr> tiles;  ///< Each cell's occupant.
  Grid<Sprite> grdtiles;    ///< Cell backgrounds.
  Grid<Inlay> bgtiles;      ///< Steel plates.
  Grid<Inlay> glassb;       ///< Bottom glass.

  /// Back to front.
  struct Layers {
    Group bgDspgrp;       ///< Backgrounds and plates.
    Group gridDspgrp;     ///< The occupants.
    Group ghDspgrp;       ///< The gear head, among them.
    Group flashDspgrp;    ///< Hints, particles and hanging skulls.
    Group controlDspgrp;  ///< The power-up controls.
    Group glsDspgrp;      ///< Top glass.
    Group glsDspgrpb;     ///< Bottom glass.
    Canvas snapshot;      ///< Fireball trails, above the whole scene.
    Task sft;             ///< Fades them.
  } layers;

  struct Goals {
    int blockcount = 0;              ///< Skulls still chained.
    int bgcount = 0;                 ///< Steel plates left.
    int glasscount = 0;              ///< Glass covers and bottom glass left.
    bool gearheadactivated = false;  ///< Nothing sets the gear head going.
    int skulldrops = 0;              ///< Nothing drops off the board.
    GoalCounters::HangingSkulls skullsAtTeardown;
  } goals;

  enum class ResetStatus { NotBegun, Running, Done };
  ResetStatus resetstatus = ResetStatus::NotBegun;
  Task resetStep;  ///< What `reset` is waiting for.

  struct Finger {
    OccupantPtr held;
    Swipe swipe;
    Task watch;  ///< Notices when the touch is taken away from the held occupant.
  } finger;

  struct Hits {
    Task mntid;                      ///< Peels the armour beside cleared cells.
    Task mtid;                       ///< Serves `matchQ` to the bare chains.
    std::array<int, 6> matchQ = {};  ///< Skulls of each colour removed since it last did.
  } hits;

  struct Removal {
    std::deque<OccupantPtr> tilestodestroy;  ///< Waiting to be freed.
    Task cutid;                              ///< Frees them, one at a time.
    std::vector<OccupantPtr> fired;          ///< Power skulls between their firing and their drop.
    std::optional<Seconds> specialMarktime;  ///< When a large power last fired.
  } removal;

  struct Refill {
    bool cascade = true;  ///< Empty cells may pull.
    std::deque<Spawner> spawners;
    Seconds LastTranstime = 0;  ///< When a tile last began to fall.
  } refill;

  struct MoveFinder {
    Task cfmid;                      ///< Its checks.
    Task lull;                       ///< Waits for a still moment between a busy player's touches.
    Seconds CFMmarktime = 0;         ///< When it last scanned, or found the board busy.
    Seconds LastTouch = 0;           ///< When a tile was last touched.
    std::size_t lookfor = 4;         ///< The shortest run that it points out.
    int nomovefoundcnt = 0;          ///< Its shuffles since a move was last found or made.
    std::array<int, 4> msgcnt = {};  ///< How often each tip has been chosen.
    Image SwipeArrow;
    Cell arrowCell;
    Task arrowSlide;
    Group msgDspgrp;  ///< The tip's bubble.
  } finder;

  struct Shuffler {
    bool running = false;      ///< Unlike `status`, which the scene may write, this lasts until the tiles are home.
    bool autoshuffle = false;  ///< The move finder asked for it.
  } shuffler;

  struct Ending {
    bool begun = false, swept = false;
    bool quit = false;  ///< The sweep does not wait for the board to come to rest.
    Seconds since = 0;
    Task poll;
    int flying = 0;  ///< Occupants that the sweep has yet to see off.
  } ending;

  struct Controls {
    Control shuffleControl, timeControl, movesControl;
  } controls;

  struct Motion {
    struct Shake {
      Node node;
      Task task;
    };

    std::vector<Shake> shaking;
    Task gridShake;
    bool orbblink = false;  ///< Blinking orbs go on blinking.
  } motion;

  lavaCls_old Lobj{*this};                  ///< Lava.
  cryskulldefCLS CDobj{*this};              ///< Crystal skulls.
  flameblockCLS FBobj{*this};               ///< Flame blockers.
  blockers Bobj{*this};                     ///< Armoured cells and castle knockers.
  std::unique_ptr<hangingskullcls> HSobj;   ///< Hanging skulls.
  std::unique_ptr<hskullchainscls> HSCobj;  ///< Skulls held by several chains.
};

/// Notes "Red" or "Yellow" as the colour of the tile's orb; any other colour is ignored.
void setspecialcolor(Occupant& tile, std::string_view colour);
/// Whether two nodes' boxes on screen meet. A missing node meets nothing.
bool hasCollided(const Node& a, const Node& b);
/// The slope of the line from one node to the other, in degrees from pointing right.
double angleBetween(const Node& a, const Node& b);
/// Removes a node, and answers whether there was one.
bool killObj(const Node& object);

}  // namespace ossivar::tilemap
