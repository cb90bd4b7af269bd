#include "levels/scenemaps.h"

namespace ossivar {
namespace {

Goal reach(int points) { return {"Score " + std::to_string(points) + " points", GoalType::Score, points}; }

}  // namespace

scenemaps scenemaps::campaign() {
  const std::vector<LevelRecord> first = {
      {.image = "skull6a.png",
       .goals = {reach(150)},
       .score = 150,
       .bonus1 = 200,
       .bonus2 = 300,
       .moves = 10,
       .intromsg = "Swipe to match three or more skulls. Score 150 points in 10 moves!"},
      {.image = "skull22a.png",
       .goals = {reach(900)},
       .score = 900,
       .bonus1 = 1000,
       .bonus2 = 1200,
       .moves = 30,
       .intromsg = "Match four or more to create special skulls. Score 900 points in 30 moves!"},
      {.image = "skull8a.png",
       .goals = {reach(400)},
       .score = 400,
       .bonus1 = 500,
       .bonus2 = 600,
       .moves = 30,
       .intromsg = "Score 400 points in 30 moves."},
  };
  const char* picture = R"(
      _ v v v v v v v _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ _ _ _ _ _ _ _ _)";
  scenemaps table;
  for (int number = 1; number <= 30; ++number) {
    const bool tileMap = number > 5 && number % 2 == 0;
    LevelRecord record = first[(number - 1) % 3];
    record.crystal = number % 10 == 0;
    if (tileMap)
      record.useSheets({"skull1", "skull26", "skull3", "skull4", "skull5"});
    else
      record.useSheets({"joker", "skull1", "skull26", "skull3", "skull4", "skull5"});
    table.add(record, readTemplate(tileMap ? BoardKind::TileMap : BoardKind::Grid, picture));
  }
  return table;
}

}  // namespace ossivar
