// Swipes, runs, powers and refilling.
#include <gtest/gtest.h>

#include <algorithm>

#include "tilemap/table.h"

namespace ossivar::tilemap {
namespace {

using enum Direction;

// Distances are absolute, so a pattern is mirrored around the centre, and it holds the centre
// itself when it accepts (0, 0).
std::set<Cell> cellsWhere(const Table& table, const std::function<bool(int rows, int cols)>& wanted, Cell centre) {
  std::set<Cell> cells;
  for (const Cell cell : table->shape.playCells)
    if (cell.col >= 2 && cell.col <= 8 && wanted(std::abs(cell.row - centre.row), std::abs(cell.col - centre.col)))
      cells.insert(cell);
  return cells;
}

TEST(Occupants, EachQuestionHasItsAnswerForEveryKind) {
  Table table(stillBoard(
      {{{2, 3}, "o"}, {{2, 4}, "F"}, {{2, 5}, "C"}, {{2, 6}, "L"}, {{2, 7}, "_"}, {{2, 8}, "+c1"}, {{3, 2}, "+g"}}));
  // One letter for each question in a fixed order, with a dash for no: "sph-e" is a piece that can
  // be swapped, pulled, hit and engulfed but not shuffled. The cell (5, 5) is the one that pulls.
  const auto answers = [&](Cell cell) {
    const Occupant& it = table.at(cell);
    const bool held = false;  // No knocker lies over these cells.
    return std::string{canBeSwapped(it, held) ? 's' : '-', canBePulled(it, {5, 5}, held) ? 'p' : '-',
                       canBeHit(it) ? 'h' : '-', canBeShuffled(it, held) ? 'x' : '-',
                       canBeEngulfed(it, held) ? 'e' : '-'};
  };
  EXPECT_EQ(answers({2, 2}), "sphxe") << "tile";
  EXPECT_EQ(answers({2, 3}), "----e") << "empty";
  EXPECT_EQ(answers({2, 4}), "sph-e") << "flame blocker";
  EXPECT_EQ(answers({2, 5}), "----e") << "crystal skull";
  EXPECT_EQ(answers({2, 6}), "-----") << "lava";
  EXPECT_EQ(answers({2, 7}), "-----") << "hole";
  // Lava cannot engulf a chained or covered skull, so such a cell also works as a fence against
  // it.
  EXPECT_EQ(answers({2, 8}), "--h--") << "chained";
  EXPECT_EQ(answers({3, 2}), "--h--") << "under glass";
}

// Four across give Row, four down give Column and five across give Flame. A skull below the pivot
// turns four across into Diagonal without being cleared itself, yet it adds nothing to a run of
// three. Two crossing runs of three give Diagonal too.
TEST(Runs, TheirShapeDecidesThePowerThatIsBorn) {
  struct Case {
    // The swiped skull is left out of the run and added to the expected cells below. Bystanders
    // share its colour but must stay on the board.
    std::vector<Cell> run, bystanders;
    Power born;
  };
  // The pivot is swiped down from row 4 into cell (5, 5).
  const Case cases[] = {
      {{{5, 4}, {5, 6}}, {}, Power::None},
      {{{5, 3}, {5, 4}}, {{6, 5}}, Power::None},
      {{{5, 3}, {5, 4}, {5, 6}}, {}, Power::Row},
      {{{6, 5}, {7, 5}, {8, 5}}, {}, Power::Column},
      {{{5, 3}, {5, 4}, {5, 6}}, {{6, 5}}, Power::Diagonal},
      {{{5, 3}, {5, 4}, {6, 5}, {7, 5}}, {}, Power::Diagonal},
      {{{5, 3}, {5, 4}, {5, 6}, {5, 7}}, {}, Power::Flame},
  };
  for (const Case& test : cases) {
    Table table(stillBoard(ones(test.run, ones(test.bystanders, {{{4, 5}, "1"}}))));
    table.swap({4, 5}, Down);
    ASSERT_TRUE(table.settle());

    std::set<Cell> expected(test.run.begin(), test.run.end());
    expected.insert({5, 5});
    EXPECT_EQ(table.cleared(), expected);
    // The power is born in the pivot's cell, which still counts as cleared, so four in a row score
    // 4.
    EXPECT_EQ(table.at({5, 5}).pidx, test.born);
    EXPECT_EQ(table.hud->moves, 19);
    EXPECT_EQ(table.hud->score, expected.size());
  }
}

// The skull at (5, 4) has the right colour, but its chain keeps it out of the run, so the swipe is
// futile.
TEST(Swaps, OneWithoutARunIsTakenBackAndCostsNothing) {
  Table table(stillBoard(ones({{5, 3}, {4, 5}}, {{{5, 4}, "1c1"}})));
  int swaps = 0;
  table->setCallback(BoardEvent::EndTileSwap, [&] { ++swaps; });
  const OccupantPtr swiped = table->occupant({4, 5});
  table.swap({4, 5}, Down);
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table->occupant({4, 5}), swiped);
  // Once for the way there and once for the way back.
  EXPECT_EQ(swaps, 2);
  EXPECT_EQ(table.hud->moves, 20);
}

TEST(Swaps, ATouchThatMakesNoneLeavesTheSkullOnItsCell) {
  Table table(calmBoard());
  // The drag down is too slow to be a swipe. The two quick ones point out of the cells in play, at
  // the feeding row above and past the leftmost column.
  for (const auto& [direction, time] : {std::pair{Down, 500ms}, {Up, 50ms}, {Left, 50ms}}) {
    const OccupantPtr held = table->occupant({2, 2});
    table.swipe({2, 2}, direction, time);
    EXPECT_EQ(table->occupant({2, 2}), held);
    // Just after the release the skull is still off its place; it has to be home 100 ms later.
    EXPECT_NE(held->dspgrp.position(), table->shape.position({2, 2}));
    table.rig.wait(100ms);
    EXPECT_EQ(held->dspgrp.position(), table->shape.position({2, 2}));
  }
}

TEST(Swaps, TheFingerTakesTheSkullOfItsCellEvenWhenUnseen) {
  Table table(calmBoard({{{5, 5}, "+[t=-1]"}}));
  // The touches land 55 units off centre, towards the border between rows 4 and 5. They go back
  // and forth because a touched skull comes to the front, where it could catch the next touch
  // meant for its neighbour.
  for (const Cell cell : {Cell{4, 4}, {5, 4}, {4, 4}, {5, 5}}) {
    table.rig.touch(TouchPhase::Began, table.centre(cell) + Point{0, cell.row == 4 ? 55 : -55});
    EXPECT_TRUE(table.at(cell).inTouch);
    table.rig.wait(500ms);
    table.rig.touch(TouchPhase::Ended, table.centre(cell));
  }
}

TEST(Swaps, ASkullIsLetGoWhenItsTouchIsTakenAway) {
  Table table(calmBoard());
  table.rig.touch(TouchPhase::Began, table.centre({4, 4}));
  // The focus goes before the finger lifts, so the skull has to be let go without a proper end to
  // its touch.
  table.rig.engine.input.releaseFocus();
  table.rig.touch(TouchPhase::Ended, {0, 0});
  EXPECT_FALSE(table.at({4, 4}).inTouch);
}

TEST(Swaps, ASkullThatIsMatchedUnderTheFingerIsNotSwapped) {
  Table table(stillBoard(ones({{5, 3}, {5, 4}, {4, 5}})));
  // Nothing settles between the two swipes: the second takes hold of (5, 3) while its run is being
  // matched.
  table.swipe({4, 5}, Down);
  const OccupantPtr below = table->occupant({6, 3});
  table.swipe({5, 3}, Down, 300ms);
  EXPECT_EQ(table->occupant({6, 3}), below);
  EXPECT_EQ(table.cleared().size(), 3);
}

TEST(Powers, EachClearsItsOwnCells) {
  using Reach = bool (*)(int, int);
  const Reach row = [](int rows, int) { return rows == 0; }, column = [](int, int cols) { return cols == 0; };
  // Each reach gets the distances in rows and columns from the power. For 1p10 at (5, 5), the cell
  // (4, 7) is cleared because |1 - 2| = 1, but (4, 8) is not, because |1 - 3| = 2.
  const std::pair<const char*, Reach> cases[] = {
      {"1p1", row},
      {"1p2", column},
      {"1p3", [](int rows, int cols) { return rows == cols; }},
      {"1p5", [](int rows, int cols) { return rows == 0 || cols == 0; }},
      {"1p6", [](int rows, int) { return rows <= 1; }},
      {"1p7", [](int, int cols) { return cols <= 1; }},
      {"1p8", [](int rows, int cols) { return rows == 0 || cols == 0 || rows == cols; }},
      {"1p10", [](int rows, int cols) { return rows == 0 || cols <= 1 || std::abs(rows - cols) <= 1; }},
  };
  for (const auto& [token, reach] : cases) {
    Table table(stillBoard({{{5, 5}, token}}));
    // Removing the skull directly sets off its power without a swipe, so no run adds cells of its
    // own.
    table->removeTween(table->occupant({5, 5}));
    ASSERT_TRUE(table.settle());
    EXPECT_EQ(table.cleared(), cellsWhere(table, reach, {5, 5})) << token;
    EXPECT_EQ(table->SpecialCnt(), 0);
  }
}

// The armoured skull at (3, 6) has the flame skull's colour too, but it loses a layer and stays,
// so it is missing from the cleared cells.
TEST(Powers, AFlameSkullTakesItsColourAndOnlyLoosensChains) {
  Table table(stillBoard(ones({{2, 2}, {8, 7}}, {{{5, 5}, "1*"}, {{3, 6}, "1m3"}})));
  table->removeTween(table->occupant({5, 5}));
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table.cleared(), (std::set<Cell>{{2, 2}, {5, 5}, {8, 7}}));
  EXPECT_EQ(table.viewOf({3, 6}).armour, 1);
}

// The swipe lines up three column powers. Two have sounded after half a second while the third
// waits, and in the end 3 x 7 = 21 cells are cleared.
TEST(Powers, OnlyTwoFireAtOnce) {
  Table table(stillBoard({{{5, 3}, "1|"}, {{5, 4}, "1|"}, {{4, 5}, "1|"}}));
  table.swap({4, 5}, Down);
  table.rig.wait(500ms);
  EXPECT_EQ(table.timesPlayed("audio/Pain.wav"), 2);
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table.cleared().size(), 21);
}

// The fireball runs right from column 2, clears (5, 5) and stops at the block in column 6, so the
// skulls in columns 7 and 8 stay.
TEST(Powers, AFireballEndsAtAColourlessBlockButPassesPieces) {
  Table table(stillBoard({{{5, 2}, "1-"}, {{5, 3}, "C"}, {{5, 4}, "L"}, {{5, 6}, ".p10[ndx=-3]"}}));
  table->removeTween(table->occupant({5, 2}));
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table.cleared(), (std::set<Cell>{{5, 2}, {5, 5}}));
}

TEST(Combinations, TwoPowersBecomeOneAndBothLeaveForNoMove) {
  struct Case {
    int swiped, other, result;
    bool swipedFires;
  };
  // The result is the same in either order, as 1 with 3 and 3 with 1 both make 6, but the skull
  // that carries it can differ. For 2 with 4 it is the one with power 2, swiped or not; for two 4s
  // it is the one that was not swiped.
  const Case cases[] = {{1, 2, 5, true}, {2, 2, 5, true}, {1, 3, 6, true}, {3, 1, 6, true},  {2, 3, 7, true},
                        {3, 2, 7, true}, {3, 3, 8, true}, {2, 4, 9, true}, {4, 2, 9, false}, {4, 4, 10, false}};
  for (const Case& test : cases) {
    // Glass beneath them must not keep either on the board.
    Table table(
        stillBoard({{{5, 4}, "1up" + std::to_string(test.swiped)}, {{5, 5}, "1up" + std::to_string(test.other)}}));
    const OccupantPtr swiped = table->occupant({5, 4}), other = table->occupant({5, 5});
    table.swap({5, 4}, Right);
    ASSERT_TRUE(table.settle());
    EXPECT_EQ((test.swipedFires ? swiped : other)->pidx, static_cast<Power>(test.result));
    // The partner's own power must stay silent, as the combined one stands for both.
    EXPECT_FALSE((test.swipedFires ? other : swiped)->Specialtriggered);
    EXPECT_TRUE(swiped->retired && other->retired);
    EXPECT_EQ(table->SpecialCnt(), 0);
    EXPECT_EQ(table.hud->moves, 20);
  }
}

// The swiped skull's row power goes to the other skulls of its colour, at (2, 2) and (8, 7). Their
// rows give 7 + 7 cells and the pair itself 2; the rest of row 5 stays.
TEST(Combinations, AConverterHandsItsPowerRoundAndLeavesAfterItsOrbs) {
  Table table(stillBoard(ones({{2, 2}, {8, 7}}, {{{5, 4}, "1-"}, {{5, 5}, "2*"}})));
  table.swap({5, 4}, Right);
  table.rig.wait(300ms);
  EXPECT_FALSE(table.at({5, 5}).leaving);
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table.cleared().size(), 2 + 7 + 7);
  EXPECT_EQ(table->SpecialCnt(), 0);
}

TEST(Combinations, AConverterLeavesAlsoWhenANeighbourHasLaunchedFireballsFromIt) {
  Table table(stillBoard(ones({{2, 2}}, {{{5, 4}, "1-"}, {{5, 5}, "2*"}, {{6, 5}, "3p6"}})));
  table.swap({5, 4}, Right);
  const OccupantPtr converter = table->occupant({5, 5});
  // Fired with no settling in between, while the converter is still at work. This power also
  // covers the rows above and below its own, so it runs through the converter's cell.
  table->runSpecialTile(table->occupant({6, 5}));
  ASSERT_TRUE(table.settle());
  EXPECT_TRUE(converter->retired);
  EXPECT_EQ(table->SpecialCnt(), 0);
}

TEST(Refill, AnEmptyCellPullsFromTheFirstSideThatItsLinksAllow) {
  // The order of the letters does not matter: rl pulls from the left and rlbt from the top. With
  // tco=b the bottom goes before the top. Without links the cell stays empty, so the source listed
  // is the cell itself.
  const std::pair<const char*, Cell> cases[] = {{"1:t", {4, 5}},         {"1:b", {6, 5}},  {"1:l", {5, 4}},
                                                {"1:r", {5, 6}},         {"1:rl", {5, 4}}, {"1:rlbt", {4, 5}},
                                                {"1[tco=b]:tb", {6, 5}}, {"1:", {5, 5}}};
  for (const auto& [token, source] : cases) {
    Table table(stillBoard({{{5, 5}, token}}));
    table->removeTween(table->occupant({5, 5}));
    ASSERT_TRUE(table.settle()) << "idle although a cell stays empty";
    EXPECT_TRUE(table.at(source).is(OccupantKind::Empty)) << token;
    // The gap has only moved to the source, which nothing refills on the still board.
    EXPECT_EQ(table->DropTiles(), 1);
  }
}

// Whatever stands fixed beside an empty cell, a knocker's hold among them, the cell fills from beyond it.
TEST(Refill, AnEmptyCellPullsPastWhatStandsFixedBesideIt) {
  struct Case {
    const char* what;
    Changes changes;
    Fittings fittings = {};
  };
  // The knocker covers (6, 5) and (7, 5), so the pull has to reach past two cells, as with the two
  // chained skulls. In the last case the cell pulls from the left, past the chain at (8, 4).
  const Case cases[] = {
      {"chains", {{{7, 5}, "+c3"}}},
      {"armour", {{{7, 5}, "+m3"}}},
      {"glass cover", {{{7, 5}, "+g"}}},
      {"crystal skull", {{{7, 5}, "C"}}},
      {"lava", {{{7, 5}, "L"}}},
      {"knocker", {}, {.CK = {CastleKnocker::over({6, 5}, 3)}}},
      {"two chained skulls", {{{7, 5}, "+c3"}, {{6, 5}, "+c2"}}},
      {"sideways", {{{7, 5}, "+c3"}, {{8, 4}, "+c1"}, {{8, 5}, "+:l"}}},
  };
  for (const auto& [what, changes, fittings] : cases) {
    Table table(calmBoard(changes), {.fittings = fittings});
    const OccupantPtr fixed = table->occupant({7, 5}), removed = table->occupant({8, 5});
    table->removeTween(removed);
    ASSERT_TRUE(table.settle());
    const Occupant& refill = table.at({8, 5});
    EXPECT_TRUE(refill.is(OccupantKind::Tile) && refill.hasColour() && !refill.destroyed) << what;
    EXPECT_EQ(table->occupant({7, 5}), fixed) << what;
    // Unlike the still board, this one refills up to the top, so no gap is left.
    EXPECT_EQ(table->DropTiles(), 0) << what;
  }
}

// A spawner feeds an empty cell that pulls from it past a chained skull, as it feeds its neighbours; one in a hole too.
TEST(Refill, ASpawnerFeedsPastAChainedSkull) {
  for (const char* spawner : {"S", "W"}) {
    Table table(calmBoard({{{6, 5}, spawner}, {{7, 5}, "+c3"}}));
    // Repeated because the first refill could be the skull that the spawner already held.
    for (int removal = 0; removal < 3; ++removal) {
      table->removeTween(table->occupant({8, 5}));
      ASSERT_TRUE(table.settle());
      EXPECT_TRUE(table.at({8, 5}).hasColour()) << spawner << removal;
    }
  }
}

// The cell below a chained skull takes what nothing else on the board would bring it. While its left neighbour is
// refilling it waits for that skull, and nothing comes past the chain, neither the skull beyond nor a spawner's new
// one. A spawner's own skull is pulled past the chain as it is, never spawned over.
TEST(Refill, APullPastWhatStandsFixedWaitsUntilNothingElseWouldFillTheCell) {
  struct Case {
    const char* what;
    Changes changes;
    std::vector<Cell> removed;
    Cell source;           ///< Where the skull that fills the cell below the chain stood at first.
    bool touched = false;  ///< A finger rests on the skull beyond the chain for a while.
  };
  const Changes::value_type chained{{7, 5}, "+c3"}, pullsLeftToo{{8, 5}, "+:tl"};
  // In the first case the skull at (7, 4) drops to (8, 4), and (8, 5) then pulls it over from the
  // left. The skull at (6, 5) beyond the chain must not move meanwhile.
  const Case cases[] = {
      {"beside a neighbour that refills", {chained, pullsLeftToo}, {{8, 4}, {8, 5}}, {7, 4}},
      {"Spawners.KeepTheirSkullWhenTheCellPastAChainFillsFromElsewhere",
       {{{6, 5}, "S"}, chained, pullsLeftToo},
       {{8, 4}, {8, 5}},
       {7, 4}},
      {"a spawner in a hole spawns nothing while the cell fills from elsewhere",
       {{{6, 5}, "W"}, chained, pullsLeftToo},
       {{8, 4}, {8, 5}},
       {7, 4}},
      {"a spawner's skull under a finger is pulled once let go", {{{6, 5}, "S"}, chained}, {{8, 5}}, {6, 5}, true},
  };
  for (const auto& [what, changes, removed, source, touched] : cases) {
    Table table(calmBoard(changes));
    const OccupantPtr beyond = table->occupant({6, 5}), refill = table->occupant(source);
    if (touched) table.rig.touch(TouchPhase::Began, table.centre({6, 5}));
    for (const Cell cell : removed) table->removeTween(table->occupant(cell));
    if (touched) {
      // Long enough for the removed skull to fade, so the empty cell is waiting for the touched
      // skull alone.
      table.rig.wait(2000ms);
      table.rig.touch(TouchPhase::Ended, table.centre({6, 5}));
    }
    ASSERT_TRUE(table.settle()) << what;
    EXPECT_EQ(table->occupant({8, 5}), refill) << what;
    EXPECT_FALSE(beyond->destroyed) << what;
    // This holds in the touched case alone, where the spawner's own skull is the one that falls.
    if (beyond == refill) {
      EXPECT_TRUE(table.at({6, 5}).is(OccupantKind::Empty)) << what << ": nothing took from the spawner since";
    } else {
      EXPECT_EQ(table->occupant({6, 5}), beyond) << what;
    }
  }
}

// A knocker may lie over a hole, and the hole still lets nothing through.
TEST(Refill, NothingIsPulledThroughAHole) {
  const std::pair<const char*, Fittings> cases[] = {{"bare", {}},
                                                    {"under a knocker", {.CK = {CastleKnocker::over({6, 5}, 3)}}}};
  for (const auto& [what, fittings] : cases) {
    Table table(calmBoard({{{7, 5}, "_"}}), {.fittings = fittings});
    // With the knocker over (6, 5) and (7, 5), this is the first skull that a pull through the
    // hole would reach.
    const OccupantPtr above = table->occupant({5, 5});
    table->removeTween(table->occupant({8, 5}));
    ASSERT_TRUE(table.settle()) << what;
    EXPECT_TRUE(table.at({8, 5}).is(OccupantKind::Empty)) << what;
    EXPECT_EQ(table->occupant({5, 5}), above) << what;
  }
}

// Pulled past a fixed piece, a skull crosses its cell at a falling skull's pace and lands as from one cell above.
TEST(Refill, ASkullPulledPastWhatStandsFixedFallsThroughItsCell) {
  // Gives the time until the skull reaches the row above its goal, and how far it sinks below its
  // place as a share of a cell's height. Downwards is positive y.
  const auto fall = [](Table& table, Cell from, Cell to) {
    const OccupantPtr tile = table->occupant(from);
    table->removeTween(table->occupant(to));
    // The skull belongs to its new cell before its picture has travelled there, so the clock
    // starts here.
    EXPECT_TRUE(table.rig.waitUntil([&] { return tile->cell == to; }));
    const Duration start = table.rig.engine.now();
    const double fixedRow = table->shape.position(to + Step::up).y, home = table->shape.position(to).y;
    std::optional<Duration> crossing;
    double overshoot = 0;
    EXPECT_TRUE(table.rig.waitUntil([&] {
      if (!crossing && tile->dspgrp->y >= fixedRow) crossing = table.rig.engine.now() - start;
      overshoot = std::max(overshoot, tile->dspgrp->y - home);
      return !tile->intransition;
    }));
    return std::pair{crossing.value_or(0ms), overshoot / table->shape.tileheight};
  };
  Table reference(calmBoard());
  // This skull starts on the very row that is timed, so its crossing time says nothing and only
  // the overshoot is kept.
  const double landing = fall(reference, {7, 5}, {8, 5}).second;
  for (const char* fixed : {"+c3", "+m3"}) {
    Table table(calmBoard({{{7, 5}, fixed}}));
    const auto [crossing, overshoot] = fall(table, {6, 5}, {8, 5});
    EXPECT_NEAR(crossing.count(), 500, 40) << fixed;
    // A fall of two cells may not land harder than a fall of one, to within 0.02 of a cell.
    EXPECT_NEAR(overshoot, landing, 0.02) << fixed;
  }
}

// At every step of its fall past a fixed piece, a skull is drawn over the piece, which would hide it. A skull touched
// elsewhere meanwhile puts the knockers back over the skulls in their cells, but not over this one.
TEST(Refill, ASkullPulledPastWhatStandsFixedIsDrawnOverIt) {
  struct Case {
    const char* what;
    Changes changes;
    Fittings fittings = {};
    bool touchElsewhere = false;
  };
  const Fittings knocker = {.CK = {CastleKnocker::over({6, 5}, 3)}};
  const Case cases[] = {
      {"chains", {{{7, 5}, "+c3"}}},
      {"armour", {{{7, 5}, "+m3"}}},
      {"lava", {{{7, 5}, "L"}}},
      {"knocker", {}, knocker},
      {"knocker, and a touch elsewhere", {}, knocker, true},
  };
  for (const auto& [what, changes, fittings, touchElsewhere] : cases) {
    Table table(calmBoard(changes), {.fittings = fittings});
    const Group layer = table.at({7, 5}).dspgrp.parent();
    // The knocker's picture lies over the skulls in its cells.
    const Node fixed = fittings.CK.empty() ? Node(table.at({7, 5}).dspgrp) : layer.children().back();
    // The first skull beyond what is fixed: (6, 5) above a single piece, (5, 5) above the
    // knocker's two cells.
    const OccupantPtr tile = table->occupant({fittings.CK.empty() ? 6 : 5, 5});
    // A later place among the children means drawn on top. The order is read anew at each call,
    // since a touch can change it.
    const auto isOver = [&] {
      const std::vector<Node> order = layer.children();
      return std::ranges::find(order, tile->dspgrp) > std::ranges::find(order, fixed);
    };
    table->removeTween(table->occupant({8, 5}));
    ASSERT_TRUE(table.rig.waitUntil([&] { return tile->cell == Cell{8, 5}; })) << what;
    if (touchElsewhere) table.rig.tap(table.centre({3, 2}));
    int steps = 0, under = 0;
    ASSERT_TRUE(table.rig.waitUntil([&] {
      // The order is checked before the landing, so the last step counts as well.
      ++steps;
      under += !isOver();
      return !tile->intransition;
    })) << what;
    EXPECT_EQ(under, 0) << what << ": under it in " << under << " of " << steps << " steps";
  }
}

TEST(Refill, StartsWhenTheSkullHasFadedAndEndsWithAnUnseenNewTile) {
  Table table(calmBoard());
  const OccupantPtr above = table->occupant({7, 2}), feed = table->occupant({1, 2});
  table->removeTween(table->occupant({8, 2}));
  table.rig.wait(1000ms);
  EXPECT_TRUE(table.at({8, 2}).is(OccupantKind::Empty));
  EXPECT_EQ(table.hud->score, 1);
  ASSERT_TRUE(table.settle());
  // The whole column has moved down by one. The tile from the feeding row is now seen in (2, 2),
  // and a new unseen one waits in (1, 2).
  EXPECT_EQ(table->occupant({8, 2}), above);
  EXPECT_EQ(table->occupant({2, 2}), feed);
  EXPECT_EQ(feed->dspgrp->alpha, 1);
  EXPECT_TRUE(table.at({1, 2}).hasColour());
  EXPECT_EQ(table.at({1, 2}).dspgrp->alpha, 0);
  EXPECT_EQ(table->DropTiles(), 0);
}

// The removed skull scores 1 and the run that falls together scores 3. No swipe caused it, so no
// move is spent.
TEST(Refill, ASkullThatLandsInARunIsMatchedForNoMove) {
  Table table(stillBoard(ones({{5, 3}, {5, 4}, {4, 5}}, {{{5, 5}, "+:t"}})));
  table->removeTween(table->occupant({5, 5}));
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table.hud->score, 4);
  EXPECT_EQ(table.hud->moves, 20);
}

// The four cells pull from one another in a circle, so three skulls could chase the gap for ever.
// That the board settles is the whole result.
TEST(Refill, ARingOfLinksComesToRest) {
  Table table(stillBoard({{{4, 4}, "+:r"}, {{4, 5}, "+:b"}, {{5, 5}, "+:l"}, {{5, 4}, "+:t"}}));
  table->removeTween(table->occupant({4, 4}));
  EXPECT_TRUE(table.settle());
}

TEST(Refill, ASkullIsNotPulledStraightBackButMayReturnAfterASwap) {
  Table table(stillBoard({{{4, 5}, "1:tb"}, {{5, 5}, "+:t"}}));
  const OccupantPtr traveller = table->occupant({4, 5});
  const auto remove = [&](Cell cell) {
    table->removeTween(table->occupant(cell));
    ASSERT_TRUE(table.settle());
  };
  // The first removal drops the traveller from (4, 5) to (5, 5), and (4, 5) refills from above.
  // After the second nothing is left above, and the link to the bottom still may not fetch the
  // traveller back.
  remove({5, 5});
  remove({4, 5});
  EXPECT_EQ(traveller->cell, (Cell{5, 5}));

  table.swap({5, 5}, Right);
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(traveller->cell, (Cell{4, 5}));
}

TEST(Spawners, FeedTheCellsThatPullFromThemWithYoungSkulls) {
  Table table(stillBoard({{{5, 5}, "S"},
                          {{5, 6}, "o:l"},
                          {{5, 7}, "o:l"},
                          {{5, 8}, "o:l"},
                          {{1, 2}, "v"},
                          {{2, 2}, "o:t"},
                          {{3, 2}, "o:t"}}),
              {.colours = 7});
  // The young state passes, so it has to be caught by polling before the board settles.
  ASSERT_TRUE(table.rig.waitUntil([&] { return table.at({5, 7}).baby; }));
  EXPECT_FALSE(table.viewOf({5, 7}).free);
  ASSERT_TRUE(table.settle());
  for (const int col : {6, 7, 8}) EXPECT_TRUE(table.viewOf({5, col}).free);
  EXPECT_DOUBLE_EQ(table.at({5, 7}).tileimage->xScale, 0.9);
  EXPECT_TRUE(table.at({1, 2}).is(OccupantKind::Empty)) << "the feeding row makes no tiles on such a board";
}

TEST(Spawners, AYoungSkullGrowsUpWhateverBefallsIt) {
  Table table(stillBoard({{{5, 5}, "S[t=-2]"}, {{5, 6}, "ou:l"}}));
  // Waits for the short time in which the skull has landed but is still young.
  ASSERT_TRUE(table.rig.waitUntil([&] { return table.at({5, 6}).baby && !table.at({5, 6}).intransition; }));
  const OccupantPtr baby = table->occupant({5, 6});
  // The bottom glass breaks in the skull's stead, so the same skull is still there for the swipe
  // that follows at once.
  table->removeTween(baby);
  table.swap({5, 6}, Right);
  ASSERT_TRUE(table.settle());
  EXPECT_EQ(table->occupant({5, 6}), baby) << "a futile swap is taken back";
}

// The cell below has a link to the spawner but does not take the flame blocker, which must then
// stay where it was made.
TEST(Spawners, AFlameBlockerThatNobodyTakesIsNotSpawnedOver) {
  Table table(stillBoard({{{4, 5}, "S"}, {{5, 5}, "o[tco=b]:t"}}), {.flameBlockers = 1});
  ASSERT_TRUE(table.settle());
  EXPECT_TRUE(table.at({4, 5}).is(OccupantKind::FlameBlocker));
}

// The empty cells at (2, 8) and (3, 8) are filled from the feeding row before the swipe. The swipe
// takes the counter on the board from 5 to 4, while the tile still waiting in the feeding row
// keeps its 5.
TEST(BlockTiles, AreMadeInTheFeedingRowAndCountTheMovesDown) {
  Table table(stillBoard(ones({{5, 3}, {5, 4}, {4, 5}}, {{{2, 8}, "o:t"}, {{3, 8}, "o:t"}})),
              {.blocktilesSeed = 1, .blocktilesmoves = 5});
  ASSERT_TRUE(table.settle());
  EXPECT_FALSE(table.at({3, 8}).curtain) << "none in the first fill";
  EXPECT_EQ(table.viewOf({2, 8}).index, -1) << "its colour is hidden";
  table.swap({4, 5}, Down);
  EXPECT_EQ(table.at({2, 8}).moveslefttxt.text(), "4");
  EXPECT_EQ(table.at({1, 8}).movesleft, 5);
}

}  // namespace
}  // namespace ossivar::tilemap
