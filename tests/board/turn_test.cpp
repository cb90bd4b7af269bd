// A turn from the swipe to the settled board.
#include "board/small_board.h"

namespace ossivar::board {
namespace {

using enum Heading;

TEST(Swipe, IsTakenByTheSkullWhoseCellIsUnderTheFinger) {
  SmallBoard game("3 4 2 5 / 4 2 3 2 / 5 6 4 6");
  // The bottom edge of the cell, which the picture of the skull below overlaps.
  const Point edge = game.centreOf({2, 3}) + Point{0, 56};
  // Half a cell is 58, so 56 below the centre is still in row 2. The 2 there moves down and makes
  // 2 2 2 in row 3; had the 3 below taken the touch, it would have met the 4 and matched nothing.
  game.swipe(edge, edge + Point{0, 20});
  EXPECT_EQ(game.outcome(), "3 4 3 5 / 4 o o o / 5 6 4 6");
  EXPECT_EQ(game.hud.getmoves(), 19);
  EXPECT_EQ(game.hud.getscore(), 3);
}

// Two plays of Bones.wav are a swap and its return, and none means that no swap began. The 2 2 2
// stands from the start, and a failed swipe does not clear it, even when it exchanges two of those
// 2s.
TEST(Swipe, ThatSwapsNothingLeavesTheTileAtHomeAndReady) {
  struct Case {
    const char* what;
    Point way;
    Duration time;
    long swapSounds;
  };
  for (const Case& test : {Case{"too slow", {100, 0}, 450ms, 0}, Case{"too short", {9, 0}, 100ms, 0},
                           Case{"into the spawn row", {0, -50}, 100ms, 0}, Case{"at a chain", {0, 50}, 100ms, 0},
                           Case{"no match", {50, 0}, 100ms, 2}, Case{"one colour", {-50, 0}, 100ms, 2}}) {
    SCOPED_TRACE(test.what);
    SmallBoard game("2 2 2 3 / 4 5 6c1 4");
    const Cell cell{2, 3};
    game.swipe(game.centreOf(cell), game.centreOf(cell) + test.way, test.time);
    game.wait(150ms);
    EXPECT_EQ(game.outcome(), "2 2 2 3 / 4 5 6c1 4");
    EXPECT_EQ(game.tile(cell).dspgrp.localToContent(), game.centreOf(cell));
    EXPECT_TRUE(game.tile(cell).touchenabled);
    EXPECT_EQ(game.timesPlayed("Bones.wav"), test.swapSounds);
    EXPECT_EQ(game.hud.getmoves(), 20);
  }
}

TEST(Swipe, IsDroppedWhenTheGateClosesUnderTheFinger) {
  SmallBoard game("2 2 3 2");
  const Point start = game.centreOf({2, 4});
  game.touch(TouchPhase::Began, start);
  game.touch(TouchPhase::Moved, start + Point{-50, 0});
  // The tile follows the finger by a tenth of the way: 50 to the left moves it 5.
  EXPECT_EQ(game.tile({2, 4}).dspgrp.localToContent(), start + Point(-5, 0));

  game.board->face().touchenabled = false;
  game.touch(TouchPhase::Ended, start + Point{-50, 0});
  game.wait(2s);
  // This reads picture and not outcome, which would wait in vain: with the gate closed the board
  // does not count as idle.
  EXPECT_EQ(game.picture(), "2 2 3 2");
  EXPECT_EQ(game.tile({2, 4}).dspgrp.localToContent(), start);
  EXPECT_EQ(game.tile({2, 4}).tileimage->blend, Blend::Normal);
  EXPECT_FALSE(game.board->isIdle());
}

TEST(Swipe, MakesNoSoundWhenSoundsAreOff) {
  SmallBoard game("2 2 3 2", Falls::None, {.soundOn = false});
  EXPECT_EQ(game.after({2, 4}, L), "o o o 3");
  EXPECT_THAT(game.device.sounds, testing::IsEmpty());
}

// Four in a row leave a "|" and four in a column a "-", five leave a "*", and two crossing lines
// an "x", placed where the swiped skull landed. Three leave nothing, even with one more of their
// colour across the line, as the seventh case shows.
TEST(Match, TheShapeOfTheRunDecidesThePowerLeft) {
  struct Case {
    const char* before;
    Cell from;
    Heading heading;
    const char* after;
  };
  // In the case with 2c1, the X moves right and cuts the last 2 off from the three that match. In
  // the last case the joker lands at (4,3), below two 4s and beside two 3s. It goes with the 3s,
  // and its blast reaches up to row 3, so the 4 at (2,3) is left.
  const std::vector<Case> cases{
      {"2 2 3 2 / 4 5 2 4", {3, 3}, U, "o o 2| o / 4 5 3 4"},
      {"2 4 / 2 5 / 3 2 / 2 4", {4, 2}, L, "o 4 / o 5 / 2- 3 / o 4"},
      {"2 2 3 2 2 / 4 5 2 4 5", {3, 3}, U, "o o 2* o o / 4 5 3 4 5"},
      {"2 2 3 2 / 4 5 2 4 / 5 4 2 5", {2, 4}, L, "o o 2x 3 / 4 5 o 4 / 5 4 o 5"},
      // A single tile across the line counts towards the reward, but stays.
      {"4 5 2 4 / 2 2 3 2 / 4 5 2 4", {4, 3}, U, "4 5 2 4 / o o 2x o / 4 5 3 4"},
      {"2 2 3 2 / 4 5 2 4", {2, 4}, L, "o o o 3 / 4 5 2 4"},
      {"2 2 3 2 / 4 5 2 4 / 5 4 3 3", {2, 3}, R, "o o o 3 / 4 5 2 4 / 5 4 3 3"},
      {"2 2 3 4 / 3 3 2 5", {2, 3}, D, "o o o 4 / o o o 5"},
      // A power skull fires instead of leaving another.
      {"2 2 3 2 5 / 4 5 2- 4 6", {3, 3}, U, "o o o o o / 4 5 3 4 6"},
      {"2 2 X 2 2 / 4 5 2c1 4 3", {2, 3}, R, "o o o o 2 / 4 5 2 4 3"},
      {"X X 3 X", {2, 4}, L, "X X 3 X"},
      // A joker continues any run; at the head of two, it takes the lower colour.
      {"2 J 3 2 4 / 5 6 5 6 5", {2, 4}, L, "o o o 3 4 / o o o 6 5"},
      {"5 6 4 5 / 6 5 4 6 / 3 3 2 J", {4, 4}, L, "5 6 4 5 / 6 o o o / o o o o"},
  };
  for (const Case& test : cases) EXPECT_EQ(SmallBoard(test.before).after(test.from, test.heading), test.after);
}

/// Swipes the first tile onto the second, its right neighbour, in the middle of a board on which nothing else matches.
/// In the answer "." is a cell that was emptied.
std::string cellsLeftBy(const std::string& swiped, const std::string& partner) {
  std::string rows;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Along a row the filler runs 4 5 6 4 5 6. The corner 2 and 3 are the one other tile of each
      // swapped colour, so a cloner has a single target.
      const std::string filler = row == 0 && col == 5 ? "2" : row == 4 && col == 0 ? "3" : std::to_string(4 + col % 3);
      rows += (row == 2 && col == 2 ? swiped : row == 2 && col == 3 ? partner : filler) + " ";
    }
    if (row < 4) rows += "/ ";
  }
  SmallBoard game(rows);
  EXPECT_TRUE(game.play({4, 3}, R));
  EXPECT_EQ(game.hud.getmoves(), 19);
  std::string left;
  for (const CellSight& sight : game.board->cells())
    left += std::string(sight.cell.col == 1 && !left.empty() ? " " : "") + (sight.index > 0 ? "#" : ".");
  return left;
}

// A line power with an "x" clears three lines centred on (4,3), where the swipe begins: 2| with 3x
// empties columns 2 to 4. For 2| with 3*, the corner 2 gets the "|" and empties column 6.
TEST(Combination, ClearsItsOwnPattern) {
  const std::vector<std::array<std::string, 3>> cases{
      {"2-", "3|", "##..## ##..## ...... ##..## ##..##"},
      {"2-", "3x", "###### ...... ...... ...... ######"},
      {"2x", "3-", "###### ...... ...... ...... ######"},
      {"2|", "3x", "#...## #...## #...## #...## #...##"},
      {"2x", "3x", "...... #....# ...... #....# ......"},
      // The 2 in the top right corner, or the 3 in the bottom left one, is cloned and fires.
      {"2*", "3-", "###### ###### ##..## ###### ......"},
      {"2|", "3*", "#####. #####. ##..#. #####. #####."},
      {"2*", "3*", "...... .##... .#..#. ...##. ......"},
      {"J", "3|", "##..## ##..## ...... ##..## ##..##"},
      {"2x", "J", "#..##. ##.#.# ...... ##.#.# #..##."},
      {"J", "J", "##..## ##..## ...... ##..## ##..##"},
  };
  for (const auto& [swiped, partner, left] : cases) EXPECT_EQ(cellsLeftBy(swiped, partner), left) << swiped << partner;
}

// In the second case the 2 falls past the linked wall and the chained 3 to row 5. In the third,
// the tile above is chained, so the cell draws the 2 from its upper left. A bare colon means no
// links, and such a cell stays empty.
TEST(Refill, TilesFollowTheirLinks) {
  struct Case {
    const char* before;
    Cell hit;
    const char* after;
  };
  const std::vector<Case> cases{
      {"2 / 3 / 4", {4, 1}, "o / 2 / 3"},
      {"2 / #:t / 3c1 / 4", {5, 1}, "o / # / 3c1 / 2"},
      {"2 3c1 / 4 5:ta", {3, 2}, "o 3c1 / 4 2"},
      {"2c1 3 / 4:tb 5", {3, 1}, "2c1 o / 3 5"},
      {"2 3:l 4:l", {2, 3}, "o 2 3"},
      {"2 / 3:", {3, 1}, "2 / o"},
      // Cells that refill from each other do not hand a tile back and forth.
      {"2:lr 3:lr 4:lr", {2, 3}, "o 2 3"},
      // A landing makes a match of its own.
      {"2 _ _ / 3 2 2", {3, 1}, "o _ _ / o o o"},
  };
  for (const Case& test : cases) EXPECT_EQ(SmallBoard(test.before, Falls::Inside).afterHit(test.hit), test.after);
}

TEST(Refill, NewTilesEnterOneAboveTheOther) {
  SmallBoard game("2 / 3 / 4 / 5", Falls::Fed);
  for (const int row : {3, 4, 5}) game.hit({row, 1});
  ASSERT_TRUE(game.waitUntil([&] { return game.grid().movecnt > 0; }));
  EXPECT_EQ(game.tile({5, 1}).index, 2);
  // The new tiles for rows 4, 3 and 2 start at -116, -232 and -348, one cell apart above the
  // centre of row 1, which is at 0.
  for (const int row : {4, 3, 2}) EXPECT_EQ(game.tile({row, 1}).dspgrp->y, (row - 5) * 116) << row;
  EXPECT_THAT(game.outcome(), testing::Not(testing::HasSubstr("o")));
}

// The emptied (3,2) is fed from its upper left alone, and the 2 there is being swapped. It matches
// nothing, goes back and then falls. The countdown drops from 5 to 4, so it all counts as one
// turn.
TEST(Refill, AFallThatASwapHeldUpHappensAfterTheSwapBackAndIsNoSecondTurn) {
  SmallBoard game("2 3c1 _ . / 4 5:a _ _", Falls::Inside, {.crossbonesseed = 1});
  game.hit({3, 2});
  game.wait(500ms);
  EXPECT_EQ(game.after({2, 1}, D), "o 3c1 _ X / 4 2 _ _");
  EXPECT_EQ(game.tile({2, 4}).countdown, 4);
}

TEST(Refill, AMatchThatASwapHeldUpHappensAfterTheSwapBack) {
  SmallBoard game("2 _ _ _ / 3 2 2 4", Falls::Inside);
  game.hit({3, 1});
  game.wait(600ms);
  EXPECT_EQ(game.after({3, 4}, L), "o _ _ _ / o o o 4");
  EXPECT_EQ(game.hud.getmoves(), 20);
}

// The swipe puts four 2s into column 3, which alone would leave a power skull at (4,3). Before
// that appears, the 2 from (3,1) lands at (4,1) and completes row 4, so the skull to come goes as
// well.
TEST(Refill, ATileThatLandsInLineWithAPowerSkullStillToBeBornMatchesIt) {
  SmallBoard game("_ _ 2: _ / 2 _ 2: _ / 4 2: 3: 2: / _ _ 2: _", Falls::Inside);
  game.hit({4, 1});
  game.wait(450ms);
  EXPECT_EQ(game.after({4, 4}, L), "_ _ o _ / o _ o _ / o o o 3 / _ _ o _");
}

TEST(Refill, ASecondHitDoesNotOpenACellWhoseTileIsStillBurning) {
  SmallBoard game("2 3 / 4 5", Falls::Inside);
  game.hit({3, 1});
  game.wait(800ms);
  ASSERT_TRUE(game.waitUntil([&] { return game.grid().movecnt > 0; }));
  game.hit({3, 2});
  EXPECT_EQ(game.hit({3, 2}), Hit::Refused);
  EXPECT_EQ(game.hit({3, 1}), Hit::Refused) << "a falling tile";
  EXPECT_TRUE(game.cell({3, 1}).isBlocked && game.cell({3, 2}).isBlocked);
  EXPECT_EQ(game.outcome(), "o o / 2 3");
}

}  // namespace
}  // namespace ossivar::board
