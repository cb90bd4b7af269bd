// The grid board's view: it makes, animates and removes everything that the board shows. The rules decide what happens
// and hear back through the completions they hand over. The board object owns one view.
//
// Board coordinates are those of the three groups, whose origin is the centre of the top left cell. A move's pace is
// the time it takes per tile height of distance, and is counted off in frames.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/records.h"
#include "engine/sheet.h"

namespace ossivar {
class particleCLS;
class Sheets;
}  // namespace ossivar

namespace ossivar::board {

class gridCls;
class LogCls;

/// The pieces that a wall is drawn with.
enum class EdgePiece {
  Middle = 0,
  UpLeft,
  Top,
  UpRight,
  BottomRight,
  Bottom,
  BottomLeft,
  Left,
  BottomTip,
  TopTip,
  LeftTip,
  RightTip,
  TopLeft2,
  TopRight2,
  Middle2,
  BottomLeft2,
  BottomRight2,
  LeftRight,
  TopBottom,
  Right,
};

/// What a removed tile scored, shown in its cell.
struct PointsFigure {
  Group group;
  Sprite cellbg;   ///< A backing that stays unseen unless it is flashed.
  Text pointstxt;  ///< The number.
};

struct ViewOptions {
  Group gridGroup, flashGroup, bgGroup;
  double tilewidth = 100, tileheight = 116, tilespacing = 0;
  std::vector<std::string> sheetinfo;  ///< The joker's sheet, then one for each colour. Each names its own image.
  int crossbonesseed = 0;
};

class GUICls {
 public:
  GUICls(Engine& engine, Sheets& sheets, particleCLS& P, const ViewOptions& options, LogCls& Log);
  ~GUICls() { removeGUI(); }
  GUICls(const GUICls&) = delete;
  GUICls& operator=(const GUICls&) = delete;

  /// Stops for good, and removes all that the view has drawn.
  void removeGUI();

  /// In board coordinates.
  Point centreOf(Cell cell) const;

  // Movers (movers.cpp). A completion is never called inside the call, nor for an object that went on the way.

  /// Bounces the tile into that cell, behind all other tiles. False for a tile that has no art.
  bool moveTile(const TilePtr& T, Cell cell, Duration pace = 250ms, Callback onArrival = {});
  /// Moves both tiles to the cells that they already name.
  bool SwapTiles(const TilePtr& A, const TilePtr& B, Callback onBothArrived);
  /// Flies it to the cell it names, and then clears its `isMoving`.
  bool moveFB(const std::shared_ptr<Fireball>& fireball, Duration pace = 150ms);
  bool moveCloner(const std::shared_ptr<ClonerRecord>& cloner, Callback onArrival, Duration pace = 200ms);
  bool movewildFB(const std::shared_ptr<BlastBall>& ball, Duration pace = 200ms, Callback onArrival = {});
  /// Corkscrews the tile off the top of the screen. This one also calls back for a tile that went on the way.
  bool moveSpiral(const TilePtr& T, Callback onDone);

  // The effects canvas (effects_canvas.cpp)

  /// Starts the canvas's fade and the touch dust.
  void startSnapshot();
  /// Scatters that many glints around the point within the next half second.
  void sparkle(Point centre, int count);

  // Tiles (tile_art.cpp)

  /// Decides what a random tile is, and draws the tile.
  bool createTile(TileRecord& T);
  /// Burns the tile away, shows its points and leaves the record empty. False when that is under way already. For a
  /// tile without a picture it is all done inside the call.
  bool removeTile(const TilePtr& T, Callback onDone);
  /// Removes the tile's art at once.
  void cleanupTile(TileRecord& T);
  /// Plays a face, unless the tile is a flame skull, which keeps burning.
  void showFace(const TileRecord& T, std::string_view sequence);
  void happy(const TileRecord& T) { showFace(T, "skullface1"); }
  void waiting(const TileRecord& T) { showFace(T, "skull"); }
  /// Takes the picture back to its full size.
  void restoreSize(const TileRecord& T);
  void hidePicture(const TileRecord& T);
  /// Gives the tile the look and the removal action of its power.
  void updateTilePWR(TileRecord& T);
  /// Breaks one chain, and calls back at once. False for a tile that is not chained.
  bool removeChains(TileRecord& T, const Callback& onDone = {});

  // What else lies in a cell (cell_art.cpp)

  /// Shows what a tile scored, in its cell.
  PointsFigure cellBG(Cell cell, int points);
  void removecellBG(const PointsFigure& figure) { figure.group.remove(); }
  Sprite cellCover(Cell cell);
  /// False when there is no cover.
  bool removecellCover(const Sprite& cover);
  void cleanupCover(const Sprite& cover) { cover.remove(); }
  void createBlock(BlockerLayer& layer);
  void removeBlock(const BlockerLayer& layer, Callback onDone = {});
  void cleanupBlock(const BlockerLayer& layer) { layer.dspgrp.remove(); }
  void hideBlock(const BlockerLayer& layer);
  /// Calls back at once, while the lava is still growing.
  void AddLava(TileRecord& T, const Callback& onDone = {});
  void removeLava(const TilePtr& T, Callback onDone);
  void cleanupLava(TileRecord& T);
  /// Gives a wall its picture.
  void addBG(TileRecord& T, EdgePiece piece);

  // Special pieces and signals (piece_art.cpp)

  bool createCloner(ClonerRecord& cloner);
  void removeCloner(const ClonerRecord& cloner) { cloner.dspgrp.remove(); }
  /// A new blast ball, at rest in that cell.
  std::shared_ptr<BlastBall> wildFB(Cell cell);
  /// Makes that cell the ball's own, and the end of its next flight.
  void aim(BlastBall& ball, Cell cell) const;
  void removewildFB(const BlastBall& ball) { ball.dspgrp.remove(); }
  /// Sets the joker in that cell alight within that many halos, and calls back at once.
  void explodeWild(Cell cell, int rings, const Callback& onDone);
  /// Draws the eye to a tile.
  void Bloom(const TileRecord& T);
  void Shake(const Node& node);
  /// Sets a crossbones alight, and calls back at once.
  void TriggerCrossBone(const TileRecord& T, const Callback& onDone);
  void updateCrossBone(const TileRecord& T);
  void hideCount(const TileRecord& T);

  // Spare operations, which play does not use (spare_view.cpp)

  void run() { isRunning = true; }
  void pause() { isRunning = false; }
  void printMem() const;
  void stopDust();
  void glow(const TileRecord& T);
  void stopglow(const TileRecord& T);
  bool cellBGFlash(const PointsFigure& figure);
  void removeBG(const TileRecord& /*T*/, EdgePiece /*piece*/) {}
  /// A joker watermark, for the caller to keep in the cell's list.
  Group wildWM(Cell cell);
  /// Takes the oldest watermark off a cell that is inactive or holds an unblocked tile; true in the second case.
  bool removewildWM(Cell cell, const Callback& onDone = {});
  /// Gives a fireball a trail of particles.
  void createFB(Fireball& fireball);
  /// An arrow that slides from that cell to the next, over and over, until it is removed.
  Node swipeArrow(Cell cell, Direction direction);

  /// The view's own layer in each of the owner's groups.
  Group dspgrp;       ///< Tiles, blockers, lava, walls and discs.
  Group bgdspgrp;     ///< Covers and points, under the tiles.
  Group flashDspgrp;  ///< Auras and chain shards, over the tiles.
  Canvas ss;          ///< The effects canvas, above every scene.

  const double tilewidth, tileheight, tilespacing;  ///< A cell's size, and the gap between cells.
  const int numtiles;                               ///< The level's sheets: the joker's and the colours'.
  const int crossbonesseed;                         ///< A random tile is a crossbones 1 time in this many; 0 is never.
  bool isRunning = true;                            ///< Once false, movers end and the canvas takes no stamps.
  gridCls* grid = nullptr;                          ///< The board; the owner sets it.
  LogCls* Log;                                      ///< The trace log.

 private:
  struct Sparkle {
    Duration due;
    Stamp stamp;
  };

  /// Calls `step` once a frame until it answers false, and then `finish`.
  void runMover(std::function<bool()> step, Callback finish);
  void flyDisc(const std::shared_ptr<Disc>& disc, Duration pace, Callback onArrival);
  void throwChainShard(Point from);
  int eitherSign(int value);

  void fadeCanvas();
  void raiseDust(const Touch& touch);
  void stamp(const Stamp& stamp);

  void resolveRandomTile(TileRecord& T);
  void drawSkull(TileRecord& T);
  void showPower(TileRecord& T);
  void showFlame(const TileRecord& T);
  void showPoints(const TileRecord& T, Callback onDone);
  void removeEffect(std::optional<std::string>& name);
  /// A group on top of the tiles that takes the touches of exactly one cell.
  Group addCellGroup(Cell cell);
  void drawLava(TileRecord& T);
  void drawDisc(Disc& disc);
  void slideArrow(const Node& arrow, Point from, Point to);

  Engine& engine;
  particleCLS& P;
  Scope scope;
  std::vector<SpriteSet> myImageSheet;  ///< The sheet of code k, with its sequences, is entry k - 1.
  SpriteSet artSheet, lavaSheet, crossbonesSheet;
  std::vector<Sparkle> sparkles;  ///< Those not yet stamped.
  Task fadeTimer;
};

}  // namespace ossivar::board
