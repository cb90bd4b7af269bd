// The short form in which the campaign's levels are written down. `scenemaps::campaign` makes the level table of them.
// docs/levels.md says what a layout must respect, and how hard each level measures.
#pragma once

#include <string_view>
#include <vector>

#include "levels/scenemaps.h"

namespace ossivar {

struct LevelDesign {
  BoardKind board = BoardKind::Grid;
  /// The numbers of its colour sheets; art/skulls/README.md lists sets that are easy to tell apart. In the picture the
  /// first is code 2 on the grid board, where 1 is the joker, and code 1 on the tile-map board.
  std::vector<int> skulls;
  std::vector<GoalType> tasks = {};  ///< Up to two goals besides the target score, which every level has.
  LevelRecord record;                ///< All but the goals and the sheets, and what `scenemaps::add` fills in.
  Fittings fittings = {};
  std::string_view picture;  ///< See grid_template.h.
};

std::vector<LevelDesign> openingLevels();
std::vector<LevelDesign> middleLevels();
std::vector<LevelDesign> closingLevels();

}  // namespace ossivar
