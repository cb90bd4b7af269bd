// Makes the level table of the campaign's designs.
#include <fmt/core.h>

#include "engine/fault.h"
#include "levels/level_design.h"

namespace ossivar {
namespace {

std::string wording(GoalType task) {
  switch (task) {
    case GoalType::ClearGlass: return "Shatter all the glass";
    case GoalType::ClearChains: return "Break every chain";
    case GoalType::ClearCovers: return "Clear every steel plate";
    case GoalType::KeepCrystals: return "Guard the crystal skull";
    case GoalType::FreeHangingSkulls: return "Free every hanging skull";
    default: throw Fault(fmt::format("goal type {} is no task for a level", static_cast<int>(task)));
  }
}

Goals goalsOf(const LevelDesign& design) {
  const int target = design.record.score;
  Goals goals{Goal{fmt::format("Score {} points", target), GoalType::Score, target}};
  size_t slot = 1;
  for (const GoalType task : design.tasks) goals.at(slot++) = {wording(task), task};
  return goals;
}

std::vector<std::string> sheetsOf(const LevelDesign& design) {
  std::vector<std::string> names;
  if (design.board == BoardKind::Grid) names.emplace_back("joker");
  for (const int skull : design.skulls) names.push_back(fmt::format("skull{}", skull));
  return names;
}

}  // namespace

scenemaps scenemaps::campaign() {
  scenemaps table;
  for (const auto chapter : {openingLevels, middleLevels, closingLevels}) {
    for (const LevelDesign& design : chapter()) {
      LevelRecord record = design.record;
      record.goals = goalsOf(design);
      record.useSheets(sheetsOf(design));
      table.add(std::move(record), readTemplate(design.board, design.picture, design.fittings));
    }
  }
  return table;
}

}  // namespace ossivar
