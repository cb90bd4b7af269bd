// What the players make of what they see.
#include "playtest/driver/foresight.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace ossivar::playtest {
namespace {

/// One token a cell, from row 2 and column 1: a colour's digit, or J joker, X crossbones, L lava, C crystal, _ hole;
/// then marks: = cover, u glass under it, c chain, m chain under armour, and the powers - | x *.
Sight sightOf(BoardKind board, GoalType goal, const std::string& picture) {
  Sight sight{.board = board, .spots = {}, .hanging = {}, .goals = {goal}};
  std::istringstream words(picture);
  Cell cell{2, 1};
  for (std::string token; words >> token; ++cell.col) {
    if (token == "/") {
      // The loop still runs its increment after continue, so column 0 here becomes 1 for the next
      // token.
      cell = {cell.row + 1, 0};
      continue;
    }
    const auto has = [&token](char mark) { return token.find(mark) != std::string::npos; };
    // Columns lie 100 apart and rows 116, so the cell {2, 1} has its centre at {100, 232}.
    Spot& spot = sight.spots.emplace_back(Spot{.cell = cell, .centre = {100 * cell.col, 116 * cell.row}});
    if (std::isdigit(token[0])) spot.piece = Piece::Skull, spot.index = token[0] - '0';
    if (has('J')) spot.piece = Piece::Joker, spot.index = 1;
    if (has('X')) spot.piece = Piece::Crossbones, spot.index = 999, spot.countdown = 2;
    if (has('L')) spot.piece = Piece::Lava, spot.molten = true;
    if (has('C')) spot.piece = Piece::Crystal;
    // Only the last character can be a power. Its place in the string plus one gives the enum
    // value, so "4|" yields 1 + 1 = 2, and the string has to keep the order of Power.
    if (const auto power = std::string_view("-|x*").find(token.back()); power != std::string::npos)
      spot.pidx = static_cast<Power>(power + 1);
    spot.covered = has('=');
    spot.bottomGlass = has('u');
    spot.chains = has('c') || has('m');
    spot.layers = has('m');
    // Needs index and chains to be set already. A chained piece is not free, whatever its colour.
    spot.free = spot.index > 0 && spot.chains == 0;
    // The last token decides the width, so all rows of a picture need the same length.
    sight.cols = cell.col;
  }
  return sight;
}

TEST(Foresight, FindsTheSwapsThatMatchOrCombine) {
  const auto count = [](const char* picture) {
    // Every swap is listed once from each end, so half the size is the number of different swaps.
    return usefulSwaps(sightOf(BoardKind::Grid, GoalType::Score, picture)).size() / 2;
  };
  EXPECT_EQ(count("2 2 3 2"), 1);
  EXPECT_EQ(count("2 J 3 2"), 1);
  EXPECT_EQ(count("2- 3x 4 J"), 1);
  EXPECT_EQ(count("2 2 X 2"), 1);
  // From here on nothing counts: a chained piece does not complete a run, a hole cannot be swapped
  // with, and crossbones do not match one another.
  EXPECT_EQ(count("2 2c 3 2"), 0);
  EXPECT_EQ(count("2 2 _ 2"), 0);
  EXPECT_EQ(count("X X 3 X"), 0);
}

TEST(Foresight, PowersSetEachOtherOffAndLayersAbsorbAHit) {
  const Sight sight = sightOf(BoardKind::Grid, GoalType::Score, "2- 2 3 2 4| 5m / _ _ _ _ 6 7");
  // The swap makes the row 2- 2 2 3 4| 5m. The run of three sets off the row power, which clears
  // five pieces and hits 5m; the 4| in turn clears its column and takes the 6 below. That makes
  // six cleared, while the armour on 5m absorbs the hit and keeps its chain from breaking. The 7
  // is never touched.
  const Outcome outcome = foresee(sight, {{2, 4}, {2, 3}});
  EXPECT_EQ(outcome.cleared.size(), 6);
  EXPECT_EQ(outcome.peeled.size(), 1);
  EXPECT_THAT(outcome.unchained, testing::IsEmpty());
}

TEST(Foresight, AGoalOutweighsALongerRun) {
  struct Case {
    BoardKind board;
    GoalType goal;
    const char* lowerRows;
    bool forTheGoal = true;
  };
  using enum BoardKind;
  for (const Case& example : std::initializer_list<Case>{
           {Grid, GoalType::Score, "4= 4 5 4 _ / _ _ _ _ _", false},
           {Grid, GoalType::ClearCovers, "4= 4 5 4 _ / _ _ _ _ _"},
           {Grid, GoalType::ClearChains, "4 4 5 4 _ / _ _ _ _ 4c"},
           {Grid, GoalType::ClearChains, "4 4 5 4 _ / 6m _ _ _ _", false},
           {Grid, GoalType::Score, "4 4 5 4 _ / X _ _ _ _"},
           {TileMap, GoalType::ClearChains, "4 4 5 4 _ / 6m _ _ _ _"},
           {TileMap, GoalType::ClearGlass, "4u 4 5 4 _ / _ _ _ _ _"},
           {TileMap, GoalType::KeepCrystals, "4 4 5 4 _ / L _ C _ _"},
           {TileMap, GoalType::FreeHangingSkulls, "4| 4 5 4 _ / _ _ _ _ _"},
           {TileMap, GoalType::FreeHangingSkulls, "4 4| 5 4 _ / _ _ _ _ _", false},
       }) {
    // The upper rows always offer a run of four, by moving the 2 from row 3 up into row 2. The
    // lower rows offer just a run of three in row 4, which should win only where it serves the
    // goal or, as with the X, deals with a threat.
    Sight sight = sightOf(example.board, example.goal, std::string("2 2 3 2 _ / _ _ 2 _ _ / ") + example.lowerRows);
    // The skull hangs above column 1, so a column power there reaches it and one in column 2
    // misses.
    sight.hanging = {{.centre = {100, 100}}};
    const Swap best = std::ranges::max(usefulSwaps(sight), {}, [&sight](Swap swap) { return worthOf(sight, swap); });
    const Swap fourInARow{{3, 3}, {2, 3}};
    EXPECT_EQ(best.from.row == 4 && best.to.row == 4, example.forTheGoal) << example.lowerRows;
    EXPECT_EQ(foresee(sight, fourInARow).born.size(), 1);
  }
}

}  // namespace
}  // namespace ossivar::playtest
