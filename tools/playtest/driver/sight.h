// What a person sees of a level, whichever board it is played on. The players decide from this alone, so it holds
// nothing of the tiles to come. Positions are content units.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "levels/scenemaps.h"

namespace ossivar {
class LevelScene;
}

namespace ossivar::playtest {

enum class Piece {
  Nothing,  ///< A hole or a wall.
  Gap,      ///< A cell that waits for a tile.
  Skull,
  Joker,
  Crossbones,
  FlameBlocker,
  Crystal,
  Lava,
};

/// The powers that a skull can rest with. Both boards number them alike.
enum class Power { None, Row, Column, Diagonal, Flame };

struct Spot {
  Cell cell;
  Point centre;
  Piece piece = Piece::Nothing;
  int index = -1;  ///< The board's code for its skull; negative where none stands.
  Power pidx = Power::None;
  bool free = false;  ///< It can be swapped now.
  int chains = 0;     ///< Hits left on its chain.
  int layers = 0;     ///< Blockers, armour and knockers over it.
  bool covered = false, glassCover = false, bottomGlass = false;
  bool molten = false;  ///< Lava that a cleared neighbour would cool or stop.
  int countdown = 0;    ///< Turns until a crossbones blasts; 0 when it is not counting.
};

/// A skull above the board that only fireballs can free.
struct HangingSkull {
  Point centre;
  int chains = 1;
};

struct Sight {
  /// Null for a cell outside the play rows.
  const Spot* find(Cell cell) const;
  Spot* find(Cell cell);
  bool hasGoal(GoalType type) const;

  BoardKind board = BoardKind::Grid;
  int cols = 0;
  std::vector<Spot> spots;  ///< The play rows, row by row.
  std::vector<HangingSkull> hanging;
  std::vector<GoalType> goals;  ///< The score among them only until it has been reached.
};

bool hasBoard(const LevelScene& level);
/// The menu is parked below the screen, out of the finger's way.
bool isMenuAway(const LevelScene& level);
/// The board takes swipes, and nothing is swapping, falling, firing, shuffling, being removed or about to be.
bool isIdle(const LevelScene& level);
/// Without a board, there are no spots.
Sight look(const LevelScene& level);

}  // namespace ossivar::playtest
