// Armour, knockers, glass, flame blockers, lava and crystal skulls, and the goals that hang on them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tilemap/table.h"

namespace ossivar::tilemap {
namespace {

using enum Direction;

/// Swiping (4, 5) down lines up row 5, columns 3 to 5.
Changes withARun(Changes more = {}) { return ones({{5, 3}, {5, 4}, {4, 5}}, std::move(more)); }

// A failed assertion here ends only this helper, so the calling test runs on with the failure
// recorded.
void hitWithFireball(Table& table, Cell cell) {
  table->fireball(table->occupant(cell), Heading::D, true);
  ASSERT_TRUE(table.settle());
}

int lavaCells(const Table& table) {
  return static_cast<int>(std::ranges::count(table->cells(), OccupantKind::Lava, &CellView::kind));
}

// The number beside a token is the hits that bare the skull, and it need not be the sum of the
// token's figures: 1m5c2 takes six, not seven.
TEST(Armour, EachHitTakesALayerAndThenALinkOfTheChain) {
  const std::pair<const char*, int> cases[] = {{"1c1", 1}, {"1c3", 3}, {"1m2", 2}, {"1m3", 3}, {"1m5c2", 6}};
  for (const auto& [token, hits] : cases) {
    Table table(stillBoard({{{8, 5}, token}}));
    for (int left = hits; left > 0; --left) {
      const CellView view = table.viewOf({8, 5});
      EXPECT_EQ(view.armour + view.chains, left) << token;
      // The goal counts cells, not layers, so it stays at 1 until the last link goes.
      EXPECT_EQ(table.goals().blockcount, 1);
      hitWithFireball(table, {8, 5});
    }
    EXPECT_EQ(table.goals().blockcount, 0);
    EXPECT_TRUE(table.viewOf({8, 5}).free);
    hitWithFireball(table, {8, 5});
    EXPECT_TRUE(table.at({8, 5}).is(OccupantKind::Empty));
  }
}

// Three skulls are cleared, so the two bare chains of their colour lose three links in turn: 3 - 2
// = 1 at (2, 2) and 3 - 1 = 2 at (2, 8). The clear right above (6, 4) leaves its chains of colour
// 2 alone, while the armour of that colour at (6, 3) does lose a layer.
TEST(Armour, ClearsBesideItPeelLayersAndSkullsOfItsColourTakeTurnsOnBareChains) {
  Table table(stillBoard(withARun({{{6, 3}, "2m3"}, {{6, 4}, "2c2"}, {{2, 2}, "1c3"}, {{2, 8}, "1c3"}})));
  table.swap({4, 5}, Down);
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table.viewOf({6, 3}).armour, 1);
  EXPECT_EQ(table.viewOf({6, 4}).chains, 2);
  EXPECT_EQ(table.viewOf({2, 2}).chains, 1);
  EXPECT_EQ(table.viewOf({2, 8}).chains, 2);
}

// The cells share one count, so a hit on each breaks the knocker. While it stands it shows as one
// more layer at (8, 4), which is why the figure falls from 2 to 1 though the armour itself was not
// hit.
TEST(Knockers, TakeTheHitsOfAllTheirCellsUntilTheyBreak) {
  Table table(stillBoard({{{8, 4}, "1m2"}, {{8, 5}, "1c1"}}), {.fittings = {.CK = {{{{8, 4}, {8, 5}}, 2}}}});
  hitWithFireball(table, {8, 4});
  EXPECT_EQ(table.timesPlayed("audio/Knock.mp3"), 1);
  EXPECT_EQ(table.viewOf({8, 4}).armour, 2);
  hitWithFireball(table, {8, 5});
  EXPECT_EQ(table.timesPlayed("audio/Dragon.mp3"), 1);
  EXPECT_EQ(table.viewOf({8, 4}).armour, 1);
  EXPECT_EQ(table.viewOf({8, 5}).armour, 0);
  EXPECT_EQ(table.goals().blockcount, 2);
}

TEST(Knockers, KeepTheGlassUnderThemUntilTheyBreak) {
  const std::vector<Cell> covered = {{8, 4}, {8, 5}};
  Table table(stillBoard({{covered[0], "1g"}, {covered[1], "2g"}}), {.fittings = {.CK = {{covered, 2}}}});
  for (const Cell cell : covered) {
    hitWithFireball(table, cell);
    // Both cells are checked after the second hit too. The knocker is gone by then, and the glass
    // covers alone keep the cells out of play.
    for (const Cell under : covered) {
      EXPECT_TRUE(table.viewOf(under).glassCover);
      EXPECT_FALSE(table.viewOf(under).free);
    }
  }
  EXPECT_EQ(table.timesPlayed("audio/Dragon.mp3"), 1) << "the knocker has broken";
  EXPECT_EQ(table.goals().glasscount, 2);
  hitWithFireball(table, covered[0]);
  EXPECT_FALSE(table.viewOf(covered[0]).glassCover);
  EXPECT_TRUE(table.viewOf(covered[0]).free);
  EXPECT_EQ(table.goals().glasscount, 1);
}

// Whatever lies under a knocker stays as it was, and out of play, until the knocker breaks.
TEST(Knockers, HoldEveryCellTheyCoverAsItWasUntilTheyBreak) {
  struct Covered {
    Cell cell;
    const char* marks;
    bool freeAfter;  ///< It can be swapped once the knocker has gone.
  };
  const Covered cases[] = {
      {{8, 3}, "+u", true},    // a skull on bottom glass
      {{8, 4}, "+g", false},   // a glass cover
      {{8, 5}, "+m2", false},  // armour
      {{8, 6}, "", true},      // a plain skull
  };
  Changes marks;
  std::vector<Cell> covered;
  for (const Covered& each : cases) {
    if (*each.marks) marks.emplace_back(each.cell, each.marks);
    covered.push_back(each.cell);
  }
  // Four cells give five hits: one on each leaves the knocker standing with a single hit to go,
  // and the fifth breaks it.
  const int hits = std::ssize(cases) + 1;
  Table table(stillBoard(marks), {.fittings = {.CK = {{covered, hits}}}});
  // Taken before the first hit. The pointers tell a skull that stayed from a new one that merely
  // looks the same.
  std::vector<CellView> before;
  std::vector<OccupantPtr> occupants;
  for (const Cell cell : covered) {
    before.push_back(table.viewOf(cell));
    occupants.push_back(table->occupant(cell));
  }
  const GoalCounters goals = table.goals();

  const auto expectAsBefore = [&](bool knockerStands) {
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const CellView now = table.viewOf(cases[k].cell);
      SCOPED_TRACE(cases[k].marks);
      EXPECT_TRUE(table->occupant(cases[k].cell) == occupants[k]) << "it is still the skull that was there";
      EXPECT_EQ(now.index, before[k].index);
      EXPECT_EQ(now.chains, before[k].chains);
      // Only an armoured cell counts the knocker among its layers.
      EXPECT_EQ(now.armour, before[k].armour - (knockerStands || before[k].chains == 0 ? 0 : 1));
      EXPECT_EQ(now.glassCover, before[k].glassCover);
      EXPECT_EQ(now.bottomGlass, before[k].bottomGlass);
      EXPECT_EQ(now.free, !knockerStands && cases[k].freeAfter);
    }
    EXPECT_EQ(table.goals().glasscount, goals.glasscount);
    EXPECT_EQ(table.goals().blockcount, goals.blockcount);
  };

  for (const Covered& each : cases) hitWithFireball(table, each.cell);
  expectAsBefore(true);
  for (const Covered& each : cases) {
    table.swap(each.cell, Direction::Up);
    ASSERT_TRUE(table.settle());
  }
  expectAsBefore(true);
  EXPECT_EQ(table.hud->getmoves(), 20) << "no swap happened";

  // The breaking hit is used up by the knocker as well: it is aimed at the skull on bottom glass,
  // and that glass is still whole in the check that follows.
  hitWithFireball(table, cases[0].cell);
  EXPECT_EQ(table.timesPlayed("audio/Dragon.mp3"), 1) << "the knocker has broken";
  expectAsBefore(false);

  // Now each cell takes its hit as it would have without the knocker.
  hitWithFireball(table, cases[0].cell);
  EXPECT_FALSE(table.viewOf(cases[0].cell).bottomGlass);
  EXPECT_EQ(table.goals().glasscount, *goals.glasscount - 1);
  hitWithFireball(table, cases[3].cell);
  EXPECT_TRUE(table->occupant(cases[3].cell) != occupants[3]) << "the plain skull has gone";
}

// The hold is the cell's, so it keeps pieces as it keeps skulls: a clear beside a flame blocker counts the knocker down
// instead of putting the blocker out, and the lava beside a crystal skull cannot take it.
TEST(Knockers, HoldThePiecesUnderThemAsTheyWereUntilTheyBreak) {
  struct Case {
    const char* piece;
    Changes changes;
    // The plain skull in the partner cell is beside a cleared cell too but adds no knock, as the 0
    // in the crystal skull's case shows.
    int knocks;      ///< Hits that the clear gives the knocker.
    bool freeAfter;  ///< It can be swapped once the knocker has gone.
  };
  const Cell held = {6, 4}, partner = {6, 3};  // The swap clears the cell above the piece.
  // Holes on three sides of the lava at (7, 4) leave the held cell above as its one way to grow,
  // so only the hold can have saved the crystal skull.
  const Case cases[] = {
      {"flame blocker", {{held, "F"}}, 1, true},
      {"crystal skull", {{held, "C"}, {{7, 4}, "L"}, {{7, 3}, "_"}, {{7, 5}, "_"}, {{8, 4}, "_"}}, 0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.piece);
    const int hits = 2;
    Table table(stillBoard(withARun(test.changes)), {.fittings = {.CK = {{{held, partner}, hits}}}});
    const OccupantPtr piece = table->occupant(held);
    table.swap({4, 5}, Down);
    ASSERT_TRUE(table.settle());
    table.rig.wait(5s);  // The lava has had two turns to grow.
    EXPECT_TRUE(table->occupant(held) == piece && !piece->destroyed);
    EXPECT_EQ(table.endings, 0);
    EXPECT_EQ(table.timesPlayed("audio/Knock.mp3"), test.knocks);
    EXPECT_FALSE(table.viewOf(held).free);

    // Aimed at the partner to spare the piece itself: 2 - 1 = 1 fireball for the flame blocker, 2
    // - 0 = 2 for the crystal skull.
    for (int left = hits - test.knocks; left > 0; --left) table->fireball(table->occupant(partner), Heading::D, true);
    EXPECT_EQ(table.timesPlayed("audio/Dragon.mp3"), 1) << "the knocker has broken";
    EXPECT_TRUE(table->occupant(held) == piece && !piece->destroyed);
    EXPECT_EQ(table.viewOf(held).free, test.freeAfter);
  }
}

TEST(Knockers, StayOverSkullsThatAreTouchedOrShuffled) {
  Table table(stillBoard(), {.fittings = {.CK = {CastleKnocker::over({4, 4}, 2)}}});
  // Skulls and knocker share one display group, in which later children are drawn over earlier
  // ones. The knocker has to stay the last child whenever the skulls are reordered.
  const Group layer = table.at({4, 4}).dspgrp.parent();
  const Node knocker = layer.children().back();
  // The skulls under it are out of play; one beside it comes to the front when it is touched.
  table.rig.tap(table.centre({4, 3}));
  EXPECT_TRUE(layer.children().back() == knocker);
  table->shuffle();
  ASSERT_TRUE(table.settle());
  EXPECT_TRUE(layer.children().back() == knocker);
}

// Each hit takes one pane, so the count goes 2, 1, 0. The skull outlives both, hence the score of
// 0.
TEST(Glass, BreaksInItsSkullsSteadTheCoverFirst) {
  Table table(stillBoard({{{8, 5}, "1gu"}}));
  for (const int left : {1, 0}) {
    hitWithFireball(table, {8, 5});
    EXPECT_EQ(table.goals().glasscount, left);
    EXPECT_EQ(table.viewOf({8, 5}).bottomGlass, left == 1);
    EXPECT_TRUE(table.viewOf({8, 5}).free);
  }
  EXPECT_EQ(table.hud->score, 0);
}

// The swipe lifts the blocker to (4, 5) and drops a skull of colour 1 into the run. The clear at
// (5, 5) is then beside the blocker and burns it out, and the cell's link to the top pulls in the
// skull from (3, 5).
TEST(FlameBlockers, AreSwipedLikeSkullsAndBurnOutBesideAClear) {
  for (const bool vibrateOn : {true, false}) {
    Table table(stillBoard(withARun({{{5, 5}, "F"}, {{4, 5}, "1:t"}})),
                {.settings = [=](Utility& utility) { utility.gameSettings.vibrateOn = vibrateOn; }});
    const OccupantPtr above = table->occupant({3, 5});
    table.swap({5, 5}, Up);
    EXPECT_TRUE(table.at({4, 5}).is(OccupantKind::FlameBlocker));
    ASSERT_TRUE(table.settle());
    EXPECT_EQ(table->occupant({4, 5}), above);
    EXPECT_EQ(table.rig.device.vibrations, vibrateOn ? 1 : 0);
  }
}

// Holes and a chained skull fence the lava in, so the flame blocker's cell is the one it can take.
// Waiting alone does not make it grow; a move does.
TEST(Lava, GrowsAfterAMoveAndCoolsBesideAClear) {
  Table table(stillBoard(withARun({{{8, 8}, "L"}, {{7, 8}, "_"}, {{7, 7}, "_"}, {{8, 7}, "F"}, {{8, 6}, "+c1"}})));
  table.rig.wait(5s);
  EXPECT_EQ(lavaCells(table), 1);
  table.swap({4, 5}, Down);
  ASSERT_TRUE(table.settle());
  EXPECT_TRUE(table.at({8, 7}).is(OccupantKind::Lava)) << "it keeps the flame blocker's cell";
  EXPECT_EQ(lavaCells(table), 2);

  // The first hit opens the chain and the second clears the skull, which cools the lava beside it.
  hitWithFireball(table, {8, 6});
  hitWithFireball(table, {8, 6});
  EXPECT_TRUE(table.at({8, 7}).is(OccupantKind::Empty));
}

// No fence is needed here: with free cells around the lava, a count of 1 shows that the clear
// above it stopped the spreading.
TEST(Lava, ASourceBesideAClearStaysButSpreadsNoMore) {
  Table table(stillBoard(withARun({{{6, 3}, "L"}})));
  table.swap({4, 5}, Down);
  table.rig.wait(5s);
  EXPECT_EQ(lavaCells(table), 1);
}

// Both lava cells have the crystal skull as their one way to grow, so both could claim it in the
// same turn. The ending and its sound must still come once, whatever the seed.
TEST(Lava, TakingACrystalSkullEndsTheLevelOnce) {
  for (int seed = 1; seed <= 4; ++seed) {
    Table table(stillBoard(withARun(
                    {{{8, 8}, "C"}, {{8, 7}, "L"}, {{7, 8}, "L"}, {{7, 7}, "_"}, {{8, 6}, "_"}, {{6, 8}, "_"}})),
                {.seed = seed});
    table.swap({4, 5}, Down);
    ASSERT_TRUE(table.finish());
    table.rig.wait(5s);
    EXPECT_EQ(table.endings, 1);
    EXPECT_EQ(table.timesPlayed("audio/Dragon.mp3"), 1);
    EXPECT_EQ(table.goals().crystalSkulls.value().intact, 0);
    EXPECT_EQ(table.rig.engine.particles.emitterCount(), 0) << "all the lava has cooled";
  }
}

// Every level has the same run to swipe. What differs is whether that run does what the goal asks.
TEST(Goals, EachIsMetInOneLevelAndMissedInAnother) {
  struct Level {
    Changes changes;
    // Options written out in a case replace this default whole, so a case that names its fittings
    // alone gets the move count of TableOptions, not 1.
    TableOptions options = {.moves = 1};
  };
  struct Case {
    const char* goal;
    bool (*isMet)(const GoalCounters&);
    Level passed, failed;
  };
  // With one move the level is over before the lava takes the crystal skull. A second move keeps
  // the level going, the lava grows and the goal is missed.
  const Changes crystalBesideLava = {{{8, 8}, "C"}, {{8, 7}, "L"}, {{7, 7}, "_"}, {{8, 6}, "_"}};
  const Changes columnPower = {{{5, 4}, "1|"}};
  // The run clears (5, 3) to (5, 5). Its three skulls open the three links of 1c3 but leave one of
  // 1c4, and it reaches a cover at (5, 5) but not at (5, 6). The glass at (7, 4) and the skulls
  // hung in column 4 need the column power as well.
  const Case cases[] = {
      {"glass",
       [](const GoalCounters& left) { return left.glasscount == 0; },
       {{{{5, 3}, "1u"}, {{5, 4}, "1|"}, {{7, 4}, "+g"}}},
       {{{{5, 3}, "1u"}, {{7, 4}, "+g"}}}},
      {"chains",
       [](const GoalCounters& left) { return left.blockcount == 0; },
       {{{{2, 2}, "1c3"}}},
       {{{{2, 2}, "1c4"}}}},
      {"covers",
       [](const GoalCounters& left) { return left.cellCoverCnt == 0; },
       {{{{5, 3}, "1="}, {{5, 5}, "+="}}},
       {{{{5, 3}, "1="}, {{5, 6}, "+="}}}},
      {"crystals",
       [](const GoalCounters& left) { return left.crystalSkulls.value().allIntact(); },
       {crystalBesideLava},
       {crystalBesideLava, {.moves = 2}}},
      {"hanging skulls",
       [](const GoalCounters& left) { return left.hangingSkulls.value().allFreed(); },
       {columnPower, {.fittings = {.HS = {4}}}},
       {columnPower, {.fittings = {.HS = {7}}}}},
      {"chained skulls",
       [](const GoalCounters& left) { return left.hangingSkulls.value().allFreed(); },
       {columnPower, {.fittings = {.HSC = {{.column = 4, .chains = 1}}}}},
       {columnPower, {.fittings = {.HSC = {{.column = 4, .chains = 3}}}}}},
  };
  for (const Case& test : cases) {
    for (const Level* level : {&test.passed, &test.failed}) {
      Table table(stillBoard(withARun(level->changes)), level->options);
      if (!level->options.fittings.HS.empty()) table.rig.wait(8s);
      table.swap({4, 5}, Down);
      table.rig.wait(7s);
      table->endGame();  // The time is up, unless the level has ended already.
      ASSERT_TRUE(table.finish()) << test.goal;
      // The address tells which half is running, so the second level must really miss its goal,
      // not just end.
      EXPECT_EQ(test.isMet(table.goals()), level == &test.passed) << test.goal;
    }
  }
}

}  // namespace
}  // namespace ossivar::tilemap
