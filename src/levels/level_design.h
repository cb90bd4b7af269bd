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
  std::vector<Goal> tasks = {};  ///< Up to two goals besides the target score, which every level has.
  /// All but the goals, the sheets and what `scenemaps::add` fills in. The grid board's scene sets its own stars.
  LevelRecord record;
  Fittings fittings = {};
  std::string_view picture;  ///< See grid_template.h.
};

/// The usual wording of the tasks.
namespace tasks {
inline const Goal clearGlass{"Shatter all the glass", GoalType::ClearGlass};
inline const Goal clearChains{"Break every chain", GoalType::ClearChains};
inline const Goal clearCovers{"Clear every steel plate", GoalType::ClearCovers};
inline const Goal keepCrystals{"Guard the crystal skull", GoalType::KeepCrystals};
}  // namespace tasks

std::vector<LevelDesign> openingLevels();
std::vector<LevelDesign> middleLevels();
std::vector<LevelDesign> closingLevels();

}  // namespace ossivar
