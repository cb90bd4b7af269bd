// A level from its drop to its end: hints, shuffles, controls, the sweep, and hasty play.
#include <gtest/gtest.h>

#include <map>

#include "tilemap/table.h"
#include "tilemap/tileFactoryCls.h"

namespace ossivar::tilemap {
namespace {

using enum Direction;

constexpr std::string_view shuffling = "No moves, Shuffling";
/// Three colours, three cells: no shuffle makes a move of it.
constexpr std::string_view deadBoard = "_ v v v\n_ 1 2 3";

// Measures by the rig's clock, not by real time. If the condition is never met the test fails here
// but goes on, and the result is just the time waited.
Duration timeUntil(Table& table, const std::function<bool()>& condition) {
  const Duration start = table.rig.engine.now();
  EXPECT_TRUE(table.rig.waitUntil(condition));
  return table.rig.engine.now() - start;
}

TEST(Reset, PlayIsArmedOnceTheBoardHasDroppedIn) {
  Table table(calmBoard({{{4, 4}, "+c2"}}), {.begin = false});
  // Asking for touch early must not arm the board: at 2 s a swipe still does nothing, and the
  // goals are not yet counted.
  table->enabletouch();
  table.rig.wait(2s);
  table.swipe({6, 6}, Left);
  EXPECT_FALSE(table.at({6, 5}).inswipe);
  EXPECT_EQ(table.goals().blockcount, 0);
  // Another half second completes the drop, with its single reset and the goals counted.
  table.rig.wait(500ms);
  EXPECT_EQ(table.resets, 1);
  EXPECT_EQ(table.goals().blockcount, 1);
  EXPECT_EQ(table.at({4, 4}).dspgrp.localToContent(), table.viewOf({4, 4}).centre);
}

TEST(Reset, QuittingDuringTheDropEndsOnceAndMeetsNoGoal) {
  // The last moment is 20 ms before the 2.5 s by which the board is armed in the test above.
  for (const Duration when : {0ms, 900ms, 1500ms, 2480ms}) {
    Table table(calmBoard({{{4, 4}, "+c2"}, {{5, 5}, "+=g"}, {{6, 6}, "o"}, {{7, 7}, "+-"}}), {.begin = false});
    table.rig.wait(when);
    // Ends without quitting at 900 ms and quits at the other three moments.
    table->endGame(when != 900ms);
    table.rig.wait(15s);
    EXPECT_EQ(table.endings, 1);
    // The reset must not come after all, even though the wait runs far past its time.
    EXPECT_EQ(table.resets, 0);
    EXPECT_EQ(table.goals().blockcount, 1);
    EXPECT_EQ(table.goals().cellCoverCnt, 1);
    EXPECT_EQ(table.goals().glasscount, 1);
  }
}

TEST(Hints, TheBestKindOfMoveGetsItsTip) {
  // Each board offers the move its text speaks of. The texts run from the combination of two
  // powers down to a plain match of three.
  const std::pair<Changes, const char*> cases[] = {
      {{{{5, 4}, "1-"}, {{5, 5}, "1|"}}, "Combine two power skulls for bigger effects"},
      {ones({{5, 3}, {4, 5}}, {{{5, 4}, "1-"}}), "Match with power skulls for bigger effects"},
      {ones({{2, 2}, {3, 2}, {5, 2}, {7, 5}, {7, 6}, {7, 8}, {6, 7}}),
       "Match four or more to create special power skulls"},
      {ones({{2, 2}, {3, 2}, {5, 2}}), "Match three or more skulls to earn points"},
  };
  for (const auto& [changes, text] : cases) {
    const std::string_view tip = text;
    Table table(calmBoard(changes));
    EXPECT_TRUE(table.rig.waitUntil([&] { return table.rig.shows(tip); }, 7s)) << tip;
    // Any touch takes the tip away, even a tap that makes no move.
    table.rig.tap(table.centre({8, 2}));
    EXPECT_FALSE(table.rig.shows(tip));
  }
}

TEST(Hints, ATipShowsThreeTimesAndOnlyOnTheFirstLevels) {
  for (const int level : {3, 4}) {
    Table table(calmBoard({{{5, 4}, "1-"}, {{5, 5}, "2|"}}), {.level = level});
    int shown = 0;
    for (int round = 0; round < 4; ++round) {
      // Long enough for a tip to appear; the tap then clears it for the next round.
      table.rig.wait(6500ms);
      shown += table.rig.shows("Combine two power skulls for bigger effects");
      table.rig.tap(table.centre({8, 2}));
    }
    // Four rounds on level 3 show the tip three times, so the fourth stays silent. Level 4 shows
    // none.
    EXPECT_EQ(shown, level == 3 ? 3 : 0);
  }
}

TEST(MoveFinder, ABoardWithoutMovesIsShuffledThriceAndEnded) {
  // Powers that do not combine are no move either.
  for (const std::string_view picture : {deadBoard, std::string_view("_ v v\n_ 1p10 2-")}) {
    Table table(picture);
    // The message comes about 6 seconds into the level.
    EXPECT_NEAR(timeUntil(table, [&] { return table.rig.shows(shuffling); }).count(), 6000, 20);
    ASSERT_TRUE(table.rig.waitUntil([&] { return table->gameending(); }));
    EXPECT_TRUE(table.rig.shows("No available moves. Game ending"));
    // One sound for each shuffle: three attempts, then the end.
    EXPECT_EQ(table.timesPlayed("audio/BonesShuffle.wav"), 3);
    EXPECT_TRUE(table.finish());
  }
}

TEST(MoveFinder, APlayerWhoKeepsTryingADeadBoardIsNotLeftOnIt) {
  Table table(deadBoard);
  // Swipes keep coming every half second, far more often than the 6 seconds after which a dead
  // board is noticed above. They must not put off the end for good.
  for (int tries = 0; tries < 100 && !table->gameending(); ++tries) {
    table.swipe({2, 2}, Right);
    table.rig.wait(500ms);
  }
  EXPECT_TRUE(table->gameending());
}

TEST(Shuffle, LooseSkullsTradeCellsInPairsAndAllElseStays) {
  const Changes fixed = {{{2, 2}, "+c1"}, {{3, 3}, "F"}, {{4, 4}, "C"}, {{5, 5}, "o"}, {{6, 6}, "_"}};
  Table table(stillBoard(fixed));
  // Remembers who stood where, to compare each occupant's old cell with its new one.
  std::map<Cell, OccupantPtr> before;
  for (const Cell cell : table->shape.columnsDown) before[cell] = table->occupant(cell);
  // A first shuffle is given half a second and the status is put back by hand. The second must
  // still run its full course of about 1.7 seconds.
  table->shuffle(true);
  table.rig.wait(500ms);
  table->status = BoardStatus::Ready;  // As unpausing does.
  table->shuffle();
  EXPECT_NEAR(timeUntil(table, [&] { return table->isIdle(); }).count(), 1700, 100);

  int moved = 0;
  for (const auto& [cell, occupant] : before) {
    moved += occupant->cell != cell;
    // Checks the trade itself: whoever stood in the cell this occupant went to must now stand in
    // the cell it left. For one that stayed, this compares it with itself.
    EXPECT_EQ(before[occupant->cell]->cell, cell);
    EXPECT_EQ(occupant->dspgrp.position(), table->shape.position(occupant->cell));
  }
  // The 44 loose skulls make 22 pairs, so none is left without a partner.
  EXPECT_EQ(moved, 44);
  for (const auto& change : fixed) EXPECT_EQ(table->occupant(change.first), before[change.first]);
}

TEST(Controls, ShowInDebugModeAndServeOnce) {
  for (const bool debug : {true, false}) {
    Table table(calmBoard(), {.settings = [=](Utility& utility) { utility.Debug = debug; }});
    int rewinds = 0;
    table->setCallback(BoardEvent::RewindTime, [&] { ++rewinds; });
    // Taps two of the controls twice and the middle one once. The second taps must have no effect.
    for (const int x : {60, 60, -60, -60, 0})
      table.rig.tap({table.utility.centerX + x, table.utility.screenBottom - 50});
    EXPECT_EQ(table.hud->moves, debug ? 25 : 20);
    // The flag counts as a number here: one rewind in debug mode, none without it.
    EXPECT_EQ(rewinds, debug);
    EXPECT_EQ(table.rig.shows("Shuffling"), debug);
    // In debug mode one is taken from the stock of 500, leaving 499, while the shuffle does not
    // draw on its own stock.
    EXPECT_EQ(table.utility.gameSettings.movescontrol, 500 - debug);
    EXPECT_EQ(table.utility.gameSettings.tileshufflers, 500);
    // The file is written only if a control was really used.
    EXPECT_EQ(std::filesystem::exists(table.rig.engine.documents / "Ossivar.json"), debug);
  }
}

TEST(Controls, WithoutShufflesInStockNothingIsShuffled) {
  Table table(calmBoard(), {.settings = [](Utility& utility) { utility.gameSettings.tileshufflers = 0; }});
  table->shuffle();
  EXPECT_TRUE(table->isIdle());
}

TEST(Ending, FiresThePowersThatAreLeftAndWaitsForThem) {
  Table table(stillBoard({{{3, 5}, "1-"}, {{5, 5}, "1-"}, {{7, 5}, "1-"}}));
  table->endGame();
  // Touch is asked for again after the end has begun; the swipe must still be refused.
  table->enabletouch();
  table.swipe({2, 2}, Right);
  EXPECT_FALSE(table.at({2, 3}).inswipe);
  ASSERT_TRUE(table.rig.waitUntil([&] { return table->gameended(); }));
  // Seven cells for each of the three powers, 3 x 7 = 21.
  EXPECT_EQ(table.cleared().size(), 21);
  EXPECT_LE(timeUntil(table, [&] { return table.endings > 0; }), 4020ms);
}

TEST(Ending, QuittingSweepsAtTheNextPollAndCrystalSkullsLeaveLast) {
  Table table(calmBoard({{{3, 5}, "1*"}, {{5, 5}, "C"}, {{8, 8}, "1"}}),
              {.settings = [](Utility& utility) { utility.gameSettings.soundOn = false; }});
  table->endGame();
  // Quitting overrides the ordinary end begun just before: the sweep starts about 500 ms later and
  // does not wait for the power that is left.
  table->endGame(true);
  EXPECT_NEAR(timeUntil(table, [&] { return table->gameended(); }).count(), 500, 20);
  // Longer than the 4020 ms allowed in the test above, because the crystal skull goes last.
  EXPECT_GE(timeUntil(table, [&] { return table.endings > 0; }), 4990ms);
  // A further call after the ending must not bring a second one.
  table->endGame(true);
  table.rig.wait(6s);
  EXPECT_EQ(table.endings, 1);
  // The crystal skull left with the sweep but still counts as intact.
  EXPECT_EQ(table.goals().crystalSkulls.value().intact, 1);
  EXPECT_TRUE(table.rig.device.sounds.empty());
}

TEST(Ending, DestroyingABusyBoardStopsEverythingAtOnce) {
  Table table(calmBoard({{{5, 4}, "1*"}, {{5, 5}, "2*"}, {{2, 2}, "L"}, {{8, 8}, "C"}}), {.fittings = {.HS = {5}}});
  table.swap({5, 4}, Right);
  // Stops in the middle of the blast that two combined powers set off.
  table.rig.wait(600ms);
  EXPECT_FALSE(table.leaksWhenDestroyed());
  // Calls that arrive after the board is destroyed must be harmless and must not report an ending.
  table->endGame(true);
  table->disabletouch();
  table->shuffle();
  table.rig.wait(5s);
  EXPECT_EQ(table.endings, 0);
}

TEST(Reaper, GathersANarrowBoardAndEndsTheLevel) {
  Table table("_ v v v\n_ 1 2 3\n_ 2u 3 1\n_ 3 F 2");
  table->activateReaper(table->occupant({3, 3}));
  table.rig.wait(500ms);
  // The end is asked for while the reaper is still at work, and has to wait for it.
  table->endGame();
  ASSERT_TRUE(table.rig.waitUntil([&] { return table->gameended(); }));
  // Eight of the nine cells in this board of three by three.
  EXPECT_EQ(table.cleared().size(), 8);
  EXPECT_TRUE(table.finish());
}

TEST(Spares, LeaveTheBoardPlayable) {
  Table table(calmBoard({{{8, 8}, ".[ndx=-5]"}, {{2, 2}, "+="}}));
  const OccupantPtr tile = table->occupant({4, 4});
  // Starts all the wiggles on one tile at once, so they overlap. It must still end up straight and
  // in its place.
  for (const Wiggle wiggle : {Wiggle::Shake, Wiggle::Wigg, Wiggle::Pulse, Wiggle::Horzx, Wiggle::OrbBlink})
    table->wiggleTile(tile, 2, wiggle);
  table->dwnbounce(table->occupant({5, 5}));
  table->pulse(tile->dspgrp);
  table->awardgift({3, 3});
  table->crystalBlockerNoMoves({2, 2});
  table->snaptest();
  table->growx();
  table.rig.wait(2s);
  const GameSettings& settings = table.utility.gameSettings;
  // The gift may go to any of the three stocks, so only their sum is checked.
  EXPECT_EQ(settings.lives + settings.tileshufflers + settings.timerewinders, 1501);
  EXPECT_NE(table.at({7, 8}).grow, table.at({8, 7}).grow);
  EXPECT_EQ(tile->dspgrp->rotation, 0);
  // Group and image may each be shifted, as long as the two together put the picture on its cell.
  EXPECT_EQ(tile->dspgrp.position() + tile->tileimage.position(), table->shape.position({4, 4}));

  // After all this the board must still reset and settle like a fresh one.
  table->resettilemap();
  ASSERT_TRUE(table.settle());
  EXPECT_TRUE(table.viewOf({8, 8}).free);
  EXPECT_EQ(table.goals().cellCoverCnt, 1);
}

TEST(TileFactory, ItsTilesReadASwipeAndSlideBack) {
  playtest::Rig rig;
  Sheets sheets(rig.engine.assets.folder);
  tileFactoryCls factory(rig.engine, sheets, {"sprites.skull1"}, {"sprites/skull1.png"}, {},
                         readTemplate(BoardKind::TileMap, deadBoard));
  factory.createTile({2, 3});
  const tileFactoryCls::Tile& tile = *factory.tiles.at(0);
  // Starts on the tile's centre and drags 100 units to the right.
  rig.swipe({200, 116}, {300, 116});
  EXPECT_TRUE(tile.inswipe);
  EXPECT_GT(tile.dspgrp->x, 200);
  rig.wait(100ms);
  // Within 100 ms the tile is back exactly where it was.
  EXPECT_EQ(tile.dspgrp.position(), (Point{200, 116}));
  EXPECT_EQ(tile.index, 1);
}

TEST(HastyPlay, EveryLevelEndsOnceAndLeavesNothingLive) {
  // The returned text is empty for a good game, so a failure prints the problem and the board
  // beside the seed.
  for (int seed = 1; seed <= 8; ++seed) EXPECT_EQ(playHastily(seed), "") << "seed " << seed;
}

}  // namespace
}  // namespace ossivar::tilemap
