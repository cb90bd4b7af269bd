// Makes the level table of the campaign's designs.
#include <fmt/core.h>

#include "levels/level_design.h"

namespace ossivar {
namespace {

Goal scoreGoalOf(const LevelRecord& record) {
  // The grid board shows no intro message, so the goal has to warn of the crossbones.
  const char* rest = record.crossbonesseed > 0 ? "before a bomb blows" : "points";
  return {fmt::format("Score {} {}", record.score, rest), GoalType::Score, record.score};
}

Goals goalsOf(const LevelDesign& design) {
  Goals goals{scoreGoalOf(design.record)};
  size_t slot = 1;
  for (const Goal& task : design.tasks) goals.at(slot++) = task;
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
