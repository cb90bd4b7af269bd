// The grid board as a level scene sees it: one object that makes and links the view, the piece managers and the rules,
// builds the board at once, and takes it all away again when it is destroyed. A board is played once; replaying a
// level makes a new one.
#pragma once

#include <memory>
#include <vector>

#include "engine/loop.h"
#include "levels/grid_template.h"

namespace ossivar {
class BoardFace;
class Engine;
class hudcls;
struct LevelRecord;
class menucls;
class particleCLS;
class Sheets;
}  // namespace ossivar

namespace ossivar::board {

class gridCls;

/// Where the owner puts the board's three groups, in content coordinates. It is the centre of the top left cell.
inline constexpr Point boardOrigin{0, 175};

/// All that is passed by reference must outlive the board, except the level and its template.
struct BoardSetup {
  Engine& engine;
  Sheets& sheets;
  particleCLS& P;
  hudcls& hud;
  menucls& mnu;      ///< Its `grid` is this board for as long as the board lasts.
  Group bgDspgrp;    ///< For what lies under the tiles.
  Group gridGroup;   ///< For the tiles.
  Group flashGroup;  ///< For what flies above the tiles and the HUD.
  const LevelRecord& level;
  const GridTemplate& gridtemplate;
  bool soundOn = true;
  Callback endgameCallback;  ///< Called at most once, when the level is over.
};

/// What a person can see in one cell.
struct CellSight {
  Cell cell;
  Point centre;          ///< On screen, in content coordinates.
  bool active = false;   ///< It began with a tile, and is meant to hold one.
  int index = 0;         ///< 1 a joker, 2 and up a colour, 999 a crossbones; negative where no skull stands.
  int pidx = 0;          ///< Its power: 0 none, 1 horizontal, 2 vertical, 3 diagonal, 4 flame.
  bool free = false;     ///< It can be swapped now.
  int chains = 0;        ///< Chains on the skull.
  int layers = 0;        ///< Blocker layers over it.
  bool covered = false;  ///< A steel cover lies under it.
  bool lava = false;     ///< A lava cell, or a skull under lava.
  int countdown = 0;     ///< Turns until a crossbones blasts; 0 when it is not counting.
};

class Board {
 public:
  explicit Board(const BoardSetup& setup);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  /// Fires what powers are left, flies the tiles away and then calls the end callback. A second request is ignored.
  void endGame();
  /// Stops the board and calls the end callback at once.
  void exitGame();

  /// The touch gate and the goal counters.
  BoardFace& face();

  /// It takes swipes, and nothing is swapping, falling, firing, shuffling, being removed or about to be.
  bool isIdle() const;
  /// Every cell of the play rows, row by row.
  std::vector<CellSight> cells() const;

  /// The rules behind it, with the whole state of play.
  gridCls& grid();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace ossivar::board
