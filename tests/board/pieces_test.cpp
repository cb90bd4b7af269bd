// Walls, blockers, chains, covers, lava, jokers, cloners and crossbones.
#include "board/clonerCls.h"
#include "board/fireBallCls.h"
#include "board/small_board.h"
#include "board/wildsCls.h"

namespace ossivar::board {
namespace {

using enum Heading;

TEST(Walls, TakeTheirPictureFromTheirNeighbours) {
  SmallBoard game("# . . . . . . / . # # # . # . / . # # # . . . / . # # # . # . / . . . . . . .");
  const std::vector<std::pair<Cell, std::string>> pieces{
      {{3, 2}, "upleft"}, {{3, 3}, "top"},     {{3, 4}, "upright"},     {{4, 2}, "left"},
      {{4, 3}, "middle"}, {{4, 4}, "right"},   {{5, 2}, "bottomleft"},  {{5, 3}, "bottom"},
      {{5, 6}, "toptip"}, {{3, 6}, "middle2"}, {{5, 4}, "bottomright"},
  };
  for (const auto& [cell, piece] : pieces) EXPECT_EQ(game.tile(cell).tileimage.sequence(), piece);
  EXPECT_FALSE(game.tile({2, 1}).tileimage) << "on the outer line";

  const std::string before = game.picture();
  EXPECT_EQ(game.hit({3, 2}), Hit::Refused);
  EXPECT_EQ(game.tile({3, 2}).tileimage->yScale, 1);
  EXPECT_FALSE(game.cell({3, 2}).isBlocked);
  EXPECT_EQ(game.outcome(), before) << "the wall stays empty";
}

// One colour makes the ordinary skulls 2s, and a seed of 1 makes its special certain, so nothing
// is left to chance. The first board allows both specials at (2,1) and gets the joker.
TEST(RandomTiles, AreJokersBeforeCrossbonesAndNeitherWhenChainedOrPowered) {
  EXPECT_EQ(SmallBoard(". .c1 .-", Falls::None, {.colours = 1, .jokerseed = 1, .crossbonesseed = 1}).picture(),
            "J 2c1 2-");
  EXPECT_EQ(SmallBoard(". .c1 .-", Falls::None, {.colours = 1, .crossbonesseed = 1}).picture(), "X 2c1 2-");
}

// It takes five hits: two for the layers, two for the chain, and one for the skull with its cover.
// The final score of 1 shows that peeling and breaking earn nothing.
TEST(Hits, PeelLayersThenBreakChainsThenTakeTheTileAndItsCover) {
  SmallBoard game("2=c2m2 3");
  const auto counters = [&] { return game.menu.grid->goalCounters(); };
  for (const char* next : {"2=c2m1 3", "2=c2 3", "2=c1 3"}) EXPECT_EQ(game.afterHit({2, 1}), next);
  EXPECT_EQ(game.tile({2, 1}).chaincnttxt.number.text(), "1");
  EXPECT_EQ(counters().blockcount, 1);

  EXPECT_EQ(game.afterHit({2, 1}), "2= 3");
  EXPECT_EQ(counters().blockcount, 0) << "counted off by the hit itself";
  EXPECT_EQ(counters().cellCoverCnt, 1);

  EXPECT_EQ(game.afterHit({2, 1}), "o 3");
  EXPECT_EQ(counters().blockcount, 0);
  EXPECT_EQ(counters().cellCoverCnt, 0);
  EXPECT_EQ(game.hud.getscore(), 1);
}

// Three 2s are removed, so the chain at (3,1) drops from 4 to 1. The 2 at (3,3) keeps its chain
// because a layer lies over it, and the 3 is freed once a 3 is hit. The count of 2 at the end is
// of chained tiles, not of links.
TEST(Chains, EachRemovalBreaksOneOfItsColourThatIsNotUnderABlocker) {
  SmallBoard game("2 2 3 2 / 2c4 3c1 2c1m1 4");
  EXPECT_EQ(game.after({2, 4}, L), "o o o 3 / 2c1 3c1 2c1m1 4");
  EXPECT_EQ(game.afterHit({2, 4}), "o o o o / 2c1 3 2c1m1 4");
  EXPECT_EQ(game.grid().blockcount, 2);
}

TEST(Chains, AFlameSkullBurnsAgainOnceFree) {
  SmallBoard game("2*c1");
  game.hit({2, 1});
  EXPECT_EQ(game.tile({2, 1}).tileimage.sequence(), "flame");
}

TEST(Fireballs, PassJokersAndWallsAndKeepTheBoardFromIdlingUntilTheyAreGone) {
  SmallBoard game("2- J # 3m1 4 5 6 2 3");
  game.hit({2, 1});
  // The wait ends at the first of the two, so a board that went idle with a fireball still in
  // flight would leave fbcnt above zero.
  ASSERT_TRUE(game.waitUntil([&] { return game.grid().FireB->fbcnt == 0 || game.board->isIdle(); }));
  EXPECT_EQ(game.grid().FireB->fbcnt, 0);
  EXPECT_EQ(game.outcome(), "o J # 3 o o o o o");
}

// Of the four 2s to the right of the swapped pair, one is under a layer and one already has a
// power, which leaves (2,7) and (2,8) as targets for two cloners. The score of 4 is the swapped
// pair and these two, so the skull hit early is not counted twice.
TEST(Cloners, SkipHeldTilesAndVanishWhenTheirTargetIsHitFirst) {
  SmallBoard game("3* 2| 4 2m1 2x 5 2 2");
  game.flick({2, 1}, R);
  ASSERT_TRUE(game.waitUntil([&] { return game.grid().Cloner->clcnt > 0; }));
  EXPECT_EQ(game.grid().Cloner->clcnt, 2);
  game.hit({2, 8});
  EXPECT_EQ(game.outcome(), "o o 4 2m1 2x 5 o o");
  EXPECT_EQ(game.hud.getscore(), 4);
}

TEST(Jokers, OneThatIsHitTwiceWaitsInPlaceAndExplodesOnce) {
  SmallBoard game("2 3 / J 4 / 5 6 / 3 2", Falls::Inside);
  game.hit({5, 2});
  game.hit({3, 1});
  game.hit({3, 1});
  EXPECT_FALSE(game.grid().IsValidMove({3, 1}, {3, 2}));
  EXPECT_EQ(game.outcome(), "o o / o o / o o / 3 o");
  EXPECT_EQ(game.timesPlayed("Pain.wav"), 1);
  EXPECT_EQ(game.grid().wildcnt, 0);
}

TEST(Lava, SpreadsOneCellATurnAndRetreatsFromARemovalBesideIt) {
  SmallBoard game("J L 2 3 4 5 6 / 2 3c1 4c1 5 6 2 3", Falls::None, {.lavaseed = 1});
  // From (2,2) the lava can take neither the joker on its left nor the chained 3 below, so the 2
  // on its right is the one way to go. The next turn grows from that covered skull, which again
  // has a chained tile below it.
  EXPECT_EQ(game.afterHit({2, 7}), "J L 2~ 3 4 5 o / 2 3c1 4c1 5 6 2 3");
  EXPECT_EQ(game.afterHit({2, 6}), "J L 2~ 3~ 4 o o / 2 3c1 4c1 5 6 2 3");
  EXPECT_FALSE(game.grid().IsValidMove({2, 4}, {2, 5}));

  game.hit({2, 5});
  game.wait(600ms);
  EXPECT_TRUE(game.grid().IsValidMove({2, 4}, {3, 4}));
}

TEST(Lava, GoesWithASkullThatIsHitAndSpreadsNoFurtherFromThere) {
  SmallBoard game("L 2 3 4 5", Falls::None, {.lavaseed = 1});
  EXPECT_EQ(game.afterHit({2, 5}), "L 2~ 3 4 o");
  EXPECT_EQ(game.afterHit({2, 2}), "L o 3 4 o");
}

TEST(Lava, ClosesOverASkullThatAClonerIsOnItsWayTo) {
  // The cloner flies for more than two seconds, so the skull is held by it both when the lava grows and when it closes.
  std::string rows = "3* 4|";
  // Fives and sixes alternate down both columns, so they form no lines, and the skull at (13,2) is
  // the one other 4. It lies eleven rows below the swap, which makes the flight long.
  for (int row = 3; row <= 12; ++row) rows += row % 2 ? " / 5 6" : " / 6 5";
  SmallBoard game(rows + " / L 4", Falls::None, {.lavaseed = 1});
  game.flick({2, 1}, R);
  ASSERT_TRUE(game.waitUntil([&] { return game.grid().Cloner->clcnt > 0; }));
  ASSERT_TRUE(game.waitUntil([&] { return game.tile({13, 2}).inLava || game.grid().Cloner->clcnt == 0; }));
  EXPECT_TRUE(game.tile({13, 2}).inLava);
  EXPECT_EQ(game.grid().Cloner->clcnt, 1);
  // The cloned power clears column 2, the lava-covered skull included, and the lava then grows
  // from (13,1) up to (12,1).
  EXPECT_EQ(game.outcome(), "o o / 5 o / 6 o / 5 o / 6 o / 5 o / 6 o / 5 o / 6 o / 5 o / 6~ o / L o");
}

TEST(Lava, DoesNotCloseOverASkullThatIsBeingSwapped) {
  SmallBoard game("L 2 3 4 5", Falls::None, {.lavaseed = 1});
  game.hit({2, 5});
  game.wait(1500ms);
  EXPECT_EQ(game.after({2, 2}, R), "L 2 3 4 o");
}

TEST(Crossbones, CountSettledTurnsAndThenBlastTheBoardAndEndTheLevel) {
  SmallBoard game(". # 2 3 4 5 6 2=m1 / . # # 3 4 5 6 L / _ _ _ _ _ _ _ _", Falls::None, {.crossbonesseed = 1});
  game.play({2, 3}, R);
  EXPECT_EQ(game.tile({2, 1}).countdown, 5) << "a swap back is no turn";
  for (const int col : {3, 4, 5, 6}) game.afterHit({2, col});
  EXPECT_EQ(game.tile({2, 1}).chaincnttxt.number.text(), "1");

  game.hit({2, 7});
  ASSERT_TRUE(game.waitForEnd());
  // Walls, lava and holes read as empty after the blast. What it takes earns no score, so the 5 is
  // for the five skulls hit, and the cover at (2,8) still counts as uncleared.
  EXPECT_EQ(game.picture(), "X o o o o o o o / o o o o o o o o / o o o o o o o o");
  EXPECT_EQ(game.timesPlayed("Dragon.mp3"), 1);
  EXPECT_EQ(game.hud.getscore(), 5);
  EXPECT_EQ(game.grid().cellCoverCnt, 1);
  EXPECT_EQ(game.grid().nomovefoundcnt, 0) << "no move check during the blast";
}

TEST(Crossbones, GoWithASkullBesideThemButNotWithEachOther) {
  // The crossbones at (2,2) and (2,4) touch the 2 and go with it, while the one at (2,1) touches
  // just another crossbones and stays.
  EXPECT_EQ(SmallBoard("X X 2 X").afterHit({2, 3}), "X o o o");
}

TEST(Crossbones, ANewOneSitsOutItsFirstTurn) {
  SmallBoard game("2 _ 3", Falls::Fed, {.crossbonesseed = 1});
  game.afterHit({2, 1});
  EXPECT_EQ(game.tile({2, 1}).countdown, 5);
  game.afterHit({2, 3});
  EXPECT_EQ(game.tile({2, 1}).countdown, 4);
}

}  // namespace
}  // namespace ossivar::board
