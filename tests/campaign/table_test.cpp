// The game's own levels: that each can be entered, seen and refilled, and asks only for what its board can give.
#include <gmock/gmock.h>

#include <set>

#include "graphics/sheets.h"
#include "interface/hud_layout.h"
#include "playtest/driver/driver.h"
#include "playtest/driver/players.h"
#include "scenes/level_scene.h"
#include "scenes/story.h"

namespace ossivar {
namespace {

using namespace playtest;
using enum BoardKind;
using std::ranges::any_of;

constexpr int levelCount = 30;

// Ties a level's record to the layout it names, and answers from the two together what the board
// can do. Both members are references, so the table given to the constructor has to outlive the
// Level. Rows and columns count from 1; row 1 is only a source of refills, and play starts in row
// 2.
struct Level {
  Level(const scenemaps& table, int number) : record(table.level(number)), layout(table.templateOf(record)) {}

  // Stops at the first cell that passes. A layout without cells gives false, so a goal that
  // depends on a cell then counts as one without work.
  bool has(const std::function<bool(const TemplateCell&)>& test) const {
    return any_of(layout.T, [&](const auto& row) { return any_of(row, test); });
  }

  /// Whether the board keeps that goal's count, and the layout gives it something to count.
  bool givesWorkTo(GoalType type) const {
    const bool tileMap = layout.board == TileMap;
    switch (type) {
      case GoalType::Score: return record.score > 0;
      case GoalType::ClearCovers: return has([](auto& cell) { return cell.b; });
      // The two kinds of board are asked about different fields here, so a layout that fills in
      // only the other kind's field gives no work.
      case GoalType::ClearChains: return has([&](auto& cell) { return tileMap ? cell.m > 0 : cell.c > 0; });
      case GoalType::ClearGlass: return tileMap && has([](auto& cell) { return cell.m == 0 || cell.g == 2; });
      case GoalType::KeepCrystals: return has([](auto& cell) { return cell.cd; });
      case GoalType::FreeHangingSkulls: return !layout.HS.empty() || !layout.HSC.empty();
      // Lands here for None and for a type not listed above. A goal that has a text but such a
      // type therefore fails the check in expectGoalsThatCanBeMet.
      default: return false;
    }
  }

  /// Skulls can stand there, hidden or not.
  bool isPlayedOn(Cell place) const {
    if (place.row < 2 || !layout.contains(place)) return false;
    const TemplateCell& cell = layout.at(place);
    // A cell without a type counts as type 0, which is played on by both kinds of board, unless lv
    // or cd rules it out on the tile map.
    const int type = cell.t.value_or(0);
    return layout.board == Grid ? type >= 0 : (type == 0 || type == -1) && !cell.lv && !cell.cd;
  }

  /// Follows the cell's refill links back to where new skulls appear.
  bool isFed(Cell place, std::set<Cell>& seen) const {
    // The set stops links that lead round in a circle. A cell already in it has either failed or
    // is still being followed further up the call chain, so false is the right answer: one success
    // would have ended the whole search.
    if (!layout.contains(place) || !seen.insert(place).second) return false;
    const TemplateCell& cell = layout.at(place);
    if (cell.sp) return true;
    // This has to come before isPlayedOn, which refuses row 1. The top row feeds only where no
    // cell of the layout has sp; a single such cell switches that source off for the whole board.
    if (place.row == 1) return cell.links('t') && !has([](auto& other) { return other.sp; });
    if (!isPlayedOn(place)) return false;
    // On the grid board, new skulls fall past anything in their column.
    if (layout.board == Grid && cell.links('t') && layout.at({1, place.col}).links('t')) return true;
    // One link that leads to a source is enough. On the grid board, from row 5, column 3, 't' goes
    // to (4, 3), 'a' to (4, 2) and 'b' to (4, 4). On the tile map 'b' goes straight down instead,
    // to (6, 3).
    return any_of(cell.tc, [&](char link) {
      const bool diagonal = layout.board == Grid && (link == 'a' || link == 'b');
      const int down = link == 't' || diagonal ? -1 : link == 'b' ? 1 : 0;
      const int right = link == 'l' || link == 'a' ? -1 : link == 'r' || diagonal ? 1 : 0;
      return isFed({place.row + down, place.col + right}, seen);
    });
  }

  std::vector<Cell> playedCells() const {
    std::vector<Cell> cells;
    for (int row = 2; row <= layout.rows(); ++row)
      for (int col = 1; col <= layout.cols(); ++col)
        if (isPlayedOn({row, col})) cells.push_back({row, col});
    return cells;
  }

  const LevelRecord& record;
  const GridTemplate& layout;
};

// Checks the list of sheets against the board that draws on it. The set drops repeated names, so a
// sheet listed twice makes it smaller than the list.
void expectUsableSheets(Driver& driver, const Level& level) {
  const LevelRecord& record = level.record;
  const int sheets = static_cast<int>(record.sheetinfo.size());
  for (const std::string& name : record.sheetinfo) EXPECT_NO_THROW(driver.game().sheets.get(name)) << name;
  EXPECT_THAT(std::set(record.sheetinfo.begin(), record.sheetinfo.end()), testing::SizeIs(sheets));
  EXPECT_EQ(record.sheetinfo.front() == "sprites.joker", level.layout.board == Grid);
  EXPECT_LE(sheets, level.layout.board == Grid ? 10 : 6) << "chains answer to no more colours";
  // The number of sheets is itself a valid ndx: with 6 sheets, 6 passes and 7 fails.
  EXPECT_FALSE(level.has([&](auto& cell) { return cell.ndx > sheets; }));
}

// An unused goal must lack both text and type, and a used one must have both. The grid board
// leaves early because the order of the bonuses and the opening message are demanded of tile-map
// levels alone.
void expectGoalsThatCanBeMet(const Level& level) {
  const LevelRecord& record = level.record;
  for (const Goal& goal : record.goals) {
    EXPECT_EQ(goal.gtext.empty(), goal.gtype == GoalType::None);
    EXPECT_TRUE(goal.gtext.empty() || level.givesWorkTo(goal.gtype)) << goal.gtext;
  }
  EXPECT_GT(record.moves, 0);
  if (level.layout.board == Grid) {
    EXPECT_EQ(record.seconds, 0);
    return;
  }
  EXPECT_TRUE(record.score < record.bonus1 && record.bonus1 < record.bonus2);
  EXPECT_NE(record.intromsg, "");
}

TEST(Campaign, EveryLevelIsValid) {
  Driver driver;
  const scenemaps& table = driver.game().scenemaps;
  // Must be an ASSERT: with fewer levels in the table, the loop below would ask for numbers it
  // does not have.
  ASSERT_EQ(table.levelCount(), levelCount);
  for (int number = 1; number <= levelCount; ++number) {
    const Level level(table, number);
    SCOPED_TRACE(level.record.Title);
    EXPECT_TRUE(driver.engine.scenes.has(level.record.scene));
    expectUsableSheets(driver, level);
    expectGoalsThatCanBeMet(level);
    for (const Cell cell : level.playedCells()) {
      // Each cell needs a new set. isFed refuses cells it finds there, so a set kept from the last
      // search would fail cells that are properly fed.
      std::set<Cell> seen;
      EXPECT_TRUE(level.isFed(cell, seen)) << "row " << cell.row << ", column " << cell.col;
    }
  }
}

// The three lessons are written down as the game was first designed; tuning must not move them by accident.
TEST(Campaign, TheFirstThreeLevelsAreTheLessonsAsDesigned) {
  struct Lesson {
    const char* image;
    const char* goal;
    int score, bonus1, bonus2, moves;
    const char* intromsg;
  };
  const Lesson lessons[] = {
      {"skull6a.png", "Score 150 points", 150, 200, 300, 10,
       "Swipe to match three or more skulls. Score 150 points in 10 moves!"},
      {"skull22a.png", "Score 900 points", 900, 1000, 1200, 30,
       "Match four or more to create special skulls. Score 900 points in 30 moves!"},
      {"skull8a.png", "Score 400 points", 400, 500, 600, 30, "Score 400 points in 30 moves."},
  };
  // Held by value for the whole test, since the records below are references into it.
  const scenemaps table = scenemaps::campaign();
  int number = 0;
  for (const Lesson& lesson : lessons) {
    const LevelRecord& record = table.level(++number);
    SCOPED_TRACE(number);
    EXPECT_EQ(record.scene, "scenebuilder");
    EXPECT_EQ(record.image, lesson.image);
    EXPECT_EQ(record.Title, "Level " + std::to_string(number));
    const Goals& goals = record.goals;
    EXPECT_EQ(goals[0].gtext, lesson.goal);
    EXPECT_EQ(goals[0].gtype, GoalType::Score);
    EXPECT_EQ(goals[0].gvalue, lesson.score);
    for (const Goal& empty : {goals[1], goals[2]})
      EXPECT_TRUE(empty.gtext.empty() && empty.gtype == GoalType::None && empty.gvalue == 0);
    EXPECT_EQ(record.scenegridtemplates, number);
    EXPECT_EQ(record.score, lesson.score);
    EXPECT_EQ(record.bonus1, lesson.bonus1);
    EXPECT_EQ(record.bonus2, lesson.bonus2);
    EXPECT_EQ(record.moves, lesson.moves);
    EXPECT_EQ(record.nextsceneindex, number + 1);
    EXPECT_EQ(record.intromsg, lesson.intromsg);
    EXPECT_THAT(record.sheetinfo, testing::ElementsAre("sprites.joker", "sprites.skull1", "sprites.skull26",
                                                       "sprites.skull3", "sprites.skull4", "sprites.skull5"));
    EXPECT_THAT(record.imagesheets,
                testing::ElementsAre("sprites/joker.png", "sprites/skull1.png", "sprites/skull26.png",
                                     "sprites/skull3.png", "sprites/skull4.png", "sprites/skull5.png"));
    // Listing the fields by name lets a failure show which one is not zero. The flag crystal takes
    // part as a number, with false as 0.
    const std::map<std::string, int> unused = {
        {"jokerseed", record.jokerseed},
        {"lavaseed", record.lavaseed},
        {"crossbonesseed", record.crossbonesseed},
        {"seconds", record.seconds},
        {"FlameBlocker", record.FlameBlocker},
        {"crystal", record.crystal},
        {"blocktiles", record.blocktiles},
        {"blocktilesSeed", record.blocktilesSeed},
        {"blocktilesmoves", record.blocktilesmoves},
        {"blocktilesincrement", record.blocktilesincrement},
    };
    EXPECT_THAT(unused, testing::Each(testing::Pair(testing::_, 0)));
  }
}

// The number of crystal levels has to equal the story's count, and the last level is one of them.
// Whoever plays in order therefore completes the set only there. Giving one more level a crystal
// means changing skullCount too.
TEST(Campaign, TheLastLevelFindsTheLastCrystalSkull) {
  const scenemaps table = scenemaps::campaign();
  EXPECT_EQ(std::ranges::count(table.sceneparameters, true, &LevelRecord::crystal), story::skullCount);
  for (const int number : {10, 20, levelCount}) EXPECT_TRUE(table.level(number).crystal) << number;
}

// Enters the level, starts play and reads the board. The check is an EXPECT because ASSERT cannot
// be used in a function that returns a value; a failed start is reported and the look is still
// taken.
Sight opening(Driver& driver, int number) {
  driver.goTo(driver.game().scenemaps.level(number).scene, number);
  EXPECT_TRUE(begin(driver));
  return look(*driver.level());
}

TEST(Campaign, TheFirstFiveLevelsOfferTheMoveThatTheirPageTeaches) {
  const auto isJoker = [](const Spot& spot) { return spot.piece == Piece::Joker; };
  // One test for each level, in order: three cleared, four cleared with something born, a
  // combination, a covered spot cleared, and a joker cleared other than by combining.
  const std::function<bool(const Outcome&)> lessons[] = {
      [](const Outcome& move) { return move.cleared.size() == 3; },
      [](const Outcome& move) { return move.cleared.size() == 4 && !move.born.empty(); },
      [](const Outcome& move) { return move.combines; },
      [](const Outcome& move) { return any_of(move.cleared, &Spot::covered); },
      [&](const Outcome& move) { return !move.combines && any_of(move.cleared, isJoker); },
  };
  Driver driver;
  int number = 0;
  for (const auto& teaches : lessons) {
    const Sight sight = opening(driver, ++number);
    EXPECT_EQ(sight.board, Grid);
    // Tries each useful swap on the sight alone through foresee, without playing it. One swap that
    // teaches the lesson is enough.
    EXPECT_TRUE(any_of(usefulSwaps(sight), [&](Swap swap) { return teaches(foresee(sight, swap)); })) << number;
  }
}

// The tile-map board sits highest on the shortest screen, and the grid board is the same on all.
TEST(Campaign, NoSkullHidesUnderTheHudOrOffTheShortestScreen) {
  // The size taken for a skull around its centre. A centre at x = 35 puts the left edge at 0, and
  // one at y = 1160 puts the bottom at 1200, so both just pass.
  constexpr Size face{70, 80};
  const Rect targetPlate = Rect::centred({200, 50}, hudLayout::targetPlate);
  const Rect aboveThePlates{0, 0, 800, 150};
  Driver driver({.pixels = {800, 1200}});
  for (int number = 1; number <= levelCount; ++number) {
    const Sight sight = opening(driver, number);
    // Read anew for each level, as the menu belongs to the level on show.
    const Rect handle = Rect::centred({60, 40}, driver.level()->menu().openarrow.bounds().centre());
    // The list is returned by value, so the temporary Level may end before the loop's body runs.
    for (const Cell cell : Level(driver.game().scenemaps, number).playedCells()) {
      SCOPED_TRACE(testing::Message() << "level " << number << ", row " << cell.row << ", column " << cell.col);
      const Rect skull = Rect::centred(face, sight.find(cell)->centre);
      const auto overlaps = [&skull](Rect hud) {
        // Edges that merely touch do not overlap: a skull centred at y = 190 has its top at 150
        // and clears the strip above the plates.
        return skull.left < hud.right && hud.left < skull.right && skull.top < hud.bottom && hud.top < skull.bottom;
      };
      EXPECT_FALSE(overlaps(targetPlate) || overlaps(handle) || overlaps(aboveThePlates));
      EXPECT_TRUE(skull.left >= 0 && skull.right <= 800 && skull.bottom <= 1200);
    }
  }
  EXPECT_THAT(driver.faults, testing::IsEmpty());
}

}  // namespace
}  // namespace ossivar
