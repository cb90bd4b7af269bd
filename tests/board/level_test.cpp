// The board over a whole level: hints, shuffles, the ways of ending, rough play, and the debugging aids.
#include "board/GUICls.h"
#include "board/LogCls.h"
#include "board/fireBallCls.h"
#include "board/random_game.h"
#include "board/small_board.h"
#include "board/wildsCls.h"

namespace ossivar::board {
namespace {

using enum Heading;
using testing::ElementsAre;
using testing::HasSubstr;

// A hinted tile shows by an xScale above 1. In the second case, swapping the 5 at (3,3) with the 4
// below it makes four 4s, which beats the three 2s of the row above. A power skull beside a joker
// is a move in itself. The last two boards give no hint, because neither a chained 2 nor
// crossbones help to make a line.
TEST(Hint, ShowsTheBestKindOfMove) {
  const std::vector<std::pair<std::string, std::vector<Cell>>> cases{
      {"2 2 3 2", {{2, 1}, {2, 2}, {2, 4}}},
      {"2 2 3 2 / 4 4 5 4 / 6 5 4 6", {{3, 1}, {3, 2}, {3, 4}, {4, 3}}},
      {"2 3- J 4", {{2, 2}, {2, 3}}},
      {"J 2 3 3", {{2, 1}, {2, 3}, {2, 4}}},
      {"2 2c1 3 2", {}},
      {"X X 3 X", {}},
  };
  for (const auto& [rows, expected] : cases) {
    SmallBoard game(rows);
    game.wait(3100ms);
    std::vector<Cell> hinted;
    for (const CellSight& sight : game.board->cells())
      if (game.tile(sight.cell).tileimage->xScale > 1) hinted.push_back(sight.cell);
    EXPECT_EQ(hinted, expected) << rows;
  }
}

// The six tiles are of six kinds, so no order can give a line: the second shuffle fails like the
// first, and the level ends without any call from the test.
TEST(Shuffle, ADeadBoardIsShuffledTwiceAndThenGivenUp) {
  SmallBoard game("2 3 4 / 5 6c1 X");
  const std::string before = game.picture();
  ASSERT_TRUE(game.waitUntil([&] { return game.shows("NO MOVES, SHUFFLING"); }, 4s));
  EXPECT_FALSE(game.board->isIdle());
  EXPECT_EQ(game.hit({2, 1}), Hit::Refused) << "a tile in the air";

  const std::string shuffled = game.outcome();
  EXPECT_NE(shuffled, before);
  EXPECT_TRUE(std::ranges::is_permutation(shuffled, before));
  EXPECT_EQ(game.tile({3, 2}).index, 6);
  for (const CellSight& sight : game.board->cells())
    EXPECT_EQ(game.tile(sight.cell).dspgrp.localToContent(), sight.centre);

  ASSERT_TRUE(game.waitForEnd());
  // The chained 6 stays where it is, which leaves five tiles to move; 20 plays over two shuffles
  // come to two per moving tile in a shuffle.
  EXPECT_EQ(game.timesPlayed("BonesShuffle.wav"), 2 * 2 * 5);
}

// The swipe spends the one move, and the HUD's NoMoves callback then ends the game. The match
// takes three 2s, and the power at (3,1) clears its row except for the 3, which loses its chain
// instead. Three 3s remain, hence three plays of wind.wav.
TEST(Ending, FiresThePowersThenTheJokersThenFliesTheRestAway) {
  SmallBoard game("2 2 3 2 _ _ _ / 4-m1 5 6 3c1 4 5 6 / _ _ _ _ _ _ 3c2", Falls::None, {.moves = 1});
  game.flick({2, 4}, L);
  ASSERT_TRUE(game.waitUntil([&] { return game.shows("GAME OVER"); }, 1s));
  ASSERT_TRUE(game.waitUntil([&] { return !game.hud.canScore; }));
  EXPECT_EQ(game.picture(), "o o o 3 _ _ _ / o o o 3 o o o / _ _ _ _ _ _ 3");
  EXPECT_EQ(game.endings, 0);

  ASSERT_TRUE(game.waitForEnd());
  EXPECT_EQ(game.timesPlayed("wind.wav"), 3);
  EXPECT_LT(game.tile({2, 4}).dspgrp.bounds().bottom, 0);
  EXPECT_EQ(game.grid().blockcount, 2) << "chains broken after the last move do not count";
}

TEST(Ending, LeavesTheJokersUntilNoPowerSkullIsLeft) {
  SmallBoard game("2 2 3 2 J / 4-m1 5 6 3 5", Falls::None, {.moves = 1});
  game.flick({2, 4}, L);
  // The wait stops at whichever comes first, so a joker going off ahead of the power skull would
  // show in the next check as a ballcnt above zero.
  ASSERT_TRUE(game.waitUntil([&] { return game.grid().FireB->fbcnt > 0 || game.grid().Wild->ballcnt > 0; }));
  EXPECT_EQ(game.grid().Wild->ballcnt, 0) << "the joker went off first";

  ASSERT_TRUE(game.waitUntil([&] { return game.grid().Wild->ballcnt > 0; }));
  EXPECT_EQ(game.picture(), "o o o 3 o / o o o o o");
  ASSERT_TRUE(game.waitForEnd());
  EXPECT_EQ(game.timesPlayed("Pain.wav"), 1);
}

TEST(Ending, ComesWhateverIsUnderWay) {
  struct Case {
    const char *what, *rows;
    // The tiles that fly away at the end, counted by plays of wind.wav. For the swap, three 2s
    // match and the 3 and the 4 remain, which gives 2. Held jokers do not explode, so both fly.
    long tilesLeft;
    std::function<void(SmallBoard&)> start;
  };
  const std::vector<Case> cases{
      {"no tile at all", "_ #", 0, [](SmallBoard&) {}},
      {"a fired power in a cell that stays empty", "2- / 3", 1,
       [](SmallBoard& game) {
         game.afterHit({2, 1});
       }},
      {"a fireball over a gap", "2- _ _ _ _ _ _ _ 3", 0,
       [](SmallBoard& game) {
         game.hit({2, 1});
       }},
      {"a swap", "2 2 3 2 4", 2,
       [](SmallBoard& game) {
         game.flick({2, 4}, L);
       }},
      {"a joker being swapped", "3 J 4", 0,
       [](SmallBoard& game) {
         game.flick({2, 2}, R);
       }},
      {"a shuffle", "2 3 4", 3, [](SmallBoard& game) { game.grid().Shuffle(); }},
      {"held jokers", "Jc1 _ Jm2", 2, [](SmallBoard&) {}},
  };
  for (const auto& [what, rows, tilesLeft, start] : cases) {
    SmallBoard game(rows);
    start(game);
    game.board->endGame();
    EXPECT_TRUE(game.waitForEnd(30s)) << what;
    EXPECT_EQ(game.timesPlayed("wind.wav"), tilesLeft) << what;
  }
}

TEST(Ending, QuittingReportsAtOnceAndOnlyOnce) {
  SmallBoard game("2 2 3 2");
  game.board->endGame();
  game.board->exitGame();
  EXPECT_EQ(game.endings, 1);
  game.board->endGame();
  game.board->exitGame();
  game.wait(15s);
  EXPECT_EQ(game.endings, 1);
}

TEST(Ending, QuittingStopsTheBoardWhereItIs) {
  SmallBoard game("4 5 6 3 / 2 2 3 2", Falls::Fed);
  game.hit({3, 1});
  game.flick({3, 4}, L);
  game.board->exitGame();
  game.wait(10s);
  // The swap is already in the records, so the 3 stands at (3,4), but its turn is never settled:
  // the 2s are not matched, no move is spent, and the gap at (3,1) stays open although new tiles
  // could enter.
  EXPECT_EQ(game.picture(), "4 5 6 3 / o 2 2 3");
  EXPECT_EQ(game.hud.getmoves(), 20);
}

TEST(RoughPlay, BreaksNoPromise) {
  int rests = 0;
  for (int seed = 1; seed <= 16; ++seed) {
    const GameReport report = playRandomGame(seed);
    EXPECT_EQ(report.broken, "") << "seed " << seed;
    rests += report.rests;
  }
  // Resting is drawn by chance in a game, so this makes sure that the checks at rest ran more than
  // once a game on average.
  EXPECT_GT(rests, 16);
}

TEST(Effects, ATouchRaisesDustOnlyWhileTheGateIsOpenAndSparklesFadeToNothing) {
  SmallBoard game("2 2 3 2");
  game.board->face().touchenabled = false;
  game.tap({400, 900});
  EXPECT_EQ(game.engine.particles.emitterCount(), 0);
  game.board->face().touchenabled = true;
  game.tap({400, 900});
  EXPECT_EQ(game.engine.particles.emitterCount(), 1);

  GUICls& view = *game.grid().GUI;
  view.sparkle({100, 100}, 10);
  game.wait(625ms);
  EXPECT_EQ(view.ss.stampCount(), 10);
  game.wait(10s);
  EXPECT_EQ(view.ss.stampCount(), 0);
}

TEST(TraceLog, KeepsRecordsOnlyWhileCapturing) {
  SmallBoard game("2 3 4");
  LogCls& log = *game.grid().Log;
  game.play({2, 2}, R);
  log.Dump();
  EXPECT_THAT(game.device.console, ElementsAre(HasSubstr("pathl")));

  game.device.console.clear();
  log.capture = true;
  game.play({2, 2}, R);
  log.showTileLog(2, 3);
  EXPECT_THAT(game.device.console, ElementsAre(HasSubstr("pathl"), HasSubstr("G:IsThereAMatch 533 2:3\t2\t3\t2\t3\t")));

  log.cellDump(2, 1, "tag");
  EXPECT_THAT(game.device.console,
              testing::IsSupersetOf({"L:cellDump\ttag\t2\t1", "index:\t2", "Grid occupied:\ttrue"}));
}

TEST(Watermarks, TakeTheTilesAroundACell) {
  SmallBoard game("2 3 4 5 / 3 # 5 6");
  game.grid().matchWild(game.tile({2, 2}));
  // The cell itself is counted: (2,1), (2,2), (2,3), (3,1) and (3,3) are marked, while the wall at
  // (3,2) is left out.
  EXPECT_EQ(game.grid().wildWMcnt, 5);
  game.grid().removeWilds();
  game.wait(1100ms);
  EXPECT_EQ(game.outcome(), "o o o 5 / o # o 6");
  EXPECT_EQ(game.grid().wildWMcnt, 0);
}

}  // namespace
}  // namespace ossivar::board
