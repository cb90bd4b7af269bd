// Short runs of each mode on fixed seeds, and proof that they notice trouble.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/fault.h"
#include "every_piece.h"
#include "interface/board_face.h"
#include "playtest/driver/bench.h"
#include "playtest/driver/levels.h"
#include "playtest/driver/monkey.h"
#include "playtest/driver/script.h"
#include "scenes/level_scene.h"

namespace ossivar::playtest {
namespace {

using Json = nlohmann::ordered_json;
using testing::Contains;
using testing::HasSubstr;

// Every line must be a complete JSON value, as parse throws on anything else and so fails the
// test.
std::vector<Json> linesOf(const std::ostringstream& out) {
  std::vector<Json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

TEST(Script, BeginsSettlesAndPlaysOnEitherBoard) {
  for (const std::string entry : {"goto scenebuilder 1", "goto scenebuilder2 2"}) {
    Driver driver(withEveryPiece());
    std::istringstream commands("settle\n" + entry + "\nsettle\nbegin\nplay random\n");
    std::ostringstream out;
    runScript(driver, commands, out);
    const std::vector<Json> answers = linesOf(out);
    // Each of the five commands gives one answer. Number 1 belongs to the goto and is skipped,
    // since the start page is read only after the settle that follows it.
    const Json &title = answers.at(0), &startPage = answers.at(2), &begun = answers.at(3), &over = answers.at(4);

    EXPECT_TRUE(title["menu"].is_null() && title["hud"].is_null() && startPage["board"].is_null());
    EXPECT_EQ(startPage["menu"], "open");
    EXPECT_EQ(begun["menu"], "closed");
    EXPECT_EQ(begun["hud"]["moves"], 6);
    EXPECT_EQ(begun["board"]["idle"], true);
    // Cells are listed from row 2, column 1, where both levels have a hole; the next one is the
    // first that can be played.
    const Json &hole = begun["board"]["cells"][0], &skull = begun["board"]["cells"][1];
    EXPECT_TRUE(hole["index"] < 0 && hole["free"] == false) << hole;
    EXPECT_TRUE(skull["row"] == 2 && skull["col"] == 2 && skull["x"] == 100 && skull["free"] == true) << skull;
    EXPECT_THAT(over["texts"].get<std::vector<std::string>>(), Contains(testing::AnyOf("PASS", "FAIL")));
    EXPECT_TRUE(over["stalls"] == 0 && over["faults"] == 0) << entry;
  }
}

class EachPlayer : public testing::TestWithParam<std::string_view> {};
INSTANTIATE_TEST_SUITE_P(Levels, EachPlayer, testing::ValuesIn(styleNames),
                         [](const auto& player) { return std::string(player.param); });

TEST_P(EachPlayer, EndsEveryPlayWithoutTrouble) {
  std::ostringstream reports, table;
  EXPECT_TRUE(runLevels(withEveryPiece(), {.plays = 2, .player = styleNamed(GetParam()).value()}, reports, table))
      << reports.str();
  // Two levels with two plays each give four reports.
  EXPECT_EQ(linesOf(reports).size(), 4);
  for (const Json& report : linesOf(reports)) EXPECT_TRUE(report["score"] > 0 && report["nextScene"] == "nextScene");
  EXPECT_THAT(table.str(), HasSubstr("scenebuilder2"));
}

TEST(Levels, JobsChangeNothingButTheWait) {
  std::ostringstream alone, together, table;
  runLevels(withEveryPiece(5), {.level = 1, .plays = 3}, alone, table);
  runLevels(withEveryPiece(5), {.level = 1, .plays = 3, .jobs = 2}, together, table);
  EXPECT_EQ(together.str(), alone.str());
  // Each play takes the next seed, so the third one starting from 5 has 7. Reports must also come
  // out in the order of the plays and not in the order in which the jobs finish.
  EXPECT_EQ(linesOf(together).at(2)["seed"], 7);
}

TEST(Levels, ReportALeakAFaultAndAStall) {
  Driver driver(withEveryPiece());
  // Declared after the driver, so it is destroyed first, while the engine it uses still exists.
  Scope saboteur(driver.engine);
  saboteur.after(1s, [&] {
    driver.engine.stage.top.addGroup();
    saboteur.every(1s, [] {});
    // Runs on every frame, so the board cannot regain its touches for long and the play has to
    // stall. The level and its grid are checked because frames also pass when neither is there.
    saboteur.onFrame([&driver] {
      if (driver.level() && driver.level()->menu().grid) driver.level()->menu().grid->touchenabled = false;
    });
    // Thrown last, so that the node, the timer and the listener are already in place when the
    // fault is reported.
    throw Fault("sabotage");
  });
  const Json report = playLevel(driver, 1, Style::Greedy);
  EXPECT_EQ(report["verdict"], "Stalled");
  EXPECT_EQ(report["faults"], 1);
  EXPECT_EQ(report["leaked"], 2) << "a node and a listener; one timer has taken another's place";
}

TEST(Levels, ReportWhyALevelEndedAndTheCellsThatNeverFilled) {
  LevelRecord record = everyPiece().level(2);
  scenemaps table;
  // The single column of two cells allows no match, so the play ends with all six moves unused.
  // The o starts empty and nothing refills it, which leaves {2, 4} as the one cell to report.
  table.add(record, readTemplate(BoardKind::TileMap, "_ v _ _ _ \n _ . _ o: _ \n _ . _ _ _ \n _ _ _ _ _"));
  // With 99 moves to spare, the five seconds run out first.
  record.seconds = 5;
  record.moves = 99;
  // The templates are indexed from 0, so this is the layout of level 2, while level() counts from
  // 1.
  table.add(record, everyPiece().scenegridtemplates[1]);
  Driver driver({.application = {.levels = table}});

  const Json cramped = playLevel(driver, 1, Style::Greedy);
  EXPECT_EQ(cramped["ending"], "no-move-on-board");
  EXPECT_EQ(cramped["movesLeft"], 6);
  EXPECT_EQ(cramped["emptyCells"].dump(), "[[2,4]]");
  EXPECT_EQ(playLevel(driver, 2, Style::Greedy)["ending"], "out-of-time");
}

// The parameter is the scene where the monkey starts; it doubles as the name of the test, so it
// may hold only letters, digits and underscores.
class MonkeyFrom : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyFrom, testing::Values("home", "scenebuilder2", "skullCircle", "settings"),
                         [](const auto& scene) { return scene.param; });

TEST_P(MonkeyFrom, GetsAboutTheCampaignWithoutTrouble) {
  Driver driver;
  const Json report = runMonkey(driver, {.time = 4min, .scene = GetParam()});
  EXPECT_TRUE(report["faults"] == 0 && report["stalls"] == 0 && report["leaked"] == 0) << report;
  // Without this, a monkey stuck in its first scene would pass as free of trouble.
  EXPECT_GT(report["scenes"].size(), 1) << report;
}

TEST(Bench, ReachesAndDrawsEveryCase) {
  std::ostringstream reports;
  EXPECT_TRUE(runBench({.pixels = {90, 160}}, reports, 2));
  const std::vector<Json> lines = linesOf(reports);
  // Asserted because the lines below read the first element, which an empty list would not have.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.front()["longest"].size(), 4);
  // The first line carries the longest cases and no count of draws to check, so the loop starts at
  // 1.
  for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_GT(lines[k]["draws"], 0) << lines[k];
}

}  // namespace
}  // namespace ossivar::playtest
