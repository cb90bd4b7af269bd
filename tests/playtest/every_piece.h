// Two short levels that hold every kind of piece between them: level 1 on the grid board, level 2 on the tile map.
#pragma once

#include "playtest/driver/driver.h"

namespace ossivar::playtest {

// Builds a new table on each call, so a test may change its copy freely. One record serves both
// levels: what is not altered between the two add calls, such as the six moves and the score of
// 50, holds for level 2 as well.
inline scenemaps everyPiece() {
  scenemaps table;
  LevelRecord record{
      .goals = {{{"Score", GoalType::Score, 50}, {"Chains", GoalType::ClearChains}, {"Covers", GoalType::ClearCovers}}},
      .jokerseed = 30,
      .lavaseed = 6,
      .crossbonesseed = 40,
      .score = 50,
      .moves = 6,
      .intromsg = "Play."};
  // Only the grid picture has a J, so the joker sheet is listed for level 1 and left out for level
  // 2.
  record.useSheets({"joker", "skull1", "skull26", "skull3", "skull4", "skull5"});
  table.add(record, readTemplate(BoardKind::Grid, R"(
      _ v   v  v  v   v  v   v _
      _ .   .  .  .   .  .   . _
      _ .   J  .- .   .  X   . _
      _ .   .  .  .   .  .   . _
      _ .=  .= .  .x  .| .   . _
      _ .   .  .  .   .  .*  . _
      _ .   .  .  .   .  .   . _
      _ .   .  .  .   .  .   . _
      _ 2c2 L  .  3c1 #  .m2 . _
      _ _   _  _  _   _  _   _ _)"));

  // Only the third goal changes; the score and chain goals carry over.
  record.goals[2] = {"Skulls", GoalType::FreeHangingSkulls};
  record.useSheets({"skull1", "skull26", "skull3", "skull4", "skull5"});
  table.add(record, readTemplate(BoardKind::TileMap, R"(
      _ v v  v   v   v   v   v _
      _ . .  .   .   .   .   . _
      _ . .  .   .   F   .   . _
      _ . .- .   .   .   .   . _
      _ . .= .u  .x  .|  .   . _
      _ . .  .   .   .   .*  . _
      _ . .  .   .   .   .   . _
      _ . .  .c1 .c1 .   .   . _
      _ L .g .c1 .c1 .m3 .c2 C _
      _ _ _  _   _   _   _   _ _)",
                                 {.CK = {CastleKnocker::over({8, 4}, 2)}, .HS = {4, 5}, .HSC = {{7, 2}}}));
  return table;
}

// The seed fixes the run, so a test that needs other deals passes another one.
inline DriverOptions withEveryPiece(int seed = 1) { return {.seed = seed, .application = {.levels = everyPiece()}}; }

}  // namespace ossivar::playtest
