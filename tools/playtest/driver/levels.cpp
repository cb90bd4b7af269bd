/*
 * Plays each level with a range of seeds and turns the plays into JSON reports and a table.
 * playLevel() drives one level and fills a report; runLevels() calls it either in this process or
 * in child processes, which send the report back as text. Each report is written out and added to
 * its level's Tally, which reads it by the key names that playLevel() and reportResult() write, so
 * those must change together.
 */
#include "playtest/driver/levels.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "interface/board_face.h"
#include "playtest/driver/child_process.h"
#include "playtest/driver/script.h"
#include "playtest/driver/state.h"
#include "scenes/level_scene.h"

namespace ossivar::playtest {
namespace {

using Json = nlohmann::ordered_json;

/// Why a level that shows its result has ended.
const char* endingOf(const LevelScene& level) {
  // The first test that holds names the ending, so a lost crystal is reported even when the moves
  // have run out as well.
  const hudcls& hud = level.hud();
  const auto crystals = level.menu().grid->goalCounters().crystalSkulls;
  // Any other end flies the crossbones off the board.
  const auto isCrossbones = [](const Spot& spot) { return spot.piece == Piece::Crossbones; };
  if (crystals && !crystals->allIntact()) return "crystal-lost";
  if (std::ranges::any_of(look(level).spots, isCrossbones)) return "crossbones";
  if (hud.getmoves() <= 0) return "out-of-moves";
  if (hud.maxtime > 0s && !hud.timerunning) return "out-of-time";
  return "no-move-on-board";
}

/// The cells that stood empty although the board had come to rest.
struct Gaps {
  // Each call replaces the last list but keeps the highest count. Three gaps and later one leave
  // one cell in last and 3 in most.
  void note(const Sight& sight) {
    last = Json::array();
    for (const Spot& spot : sight.spots)
      if (spot.piece == Piece::Gap) last.push_back({spot.cell.row, spot.cell.col});
    most = std::max(most, last.size());
  }

  Json last = Json::array();
  std::size_t most = 0;
};

void reportResult(const LevelScene& level, Json& report) {
  if (level.showsResult()) {
    report["verdict"] = level.menu().passfail == Verdict::Pass ? "Pass" : "Fail";
    report["ending"] = endingOf(level);
  }
  report["score"] = level.hud().getscore();
  report["stars"] = level.hud().bonusperiod;
  report["movesLeft"] = level.hud().getmoves();
  // A goal without a judgement counts as not met. The first push_back makes the array.
  for (const Goal& goal : level.record().goals) report["goalsMet"].push_back(goal.pass.value_or(false));
  report["counters"] = describeCounters(level);
}

Json playOnce(DriverOptions game, int level, Style style, int seed) {
  game.seed = seed;
  Driver driver(game);
  return playLevel(driver, level, style);
}

/// The plays of one level.
struct Tally {
  void add(const Json& report) {
    scene = report["scene"];
    scores.push_back(report["score"]);
    passes += report["verdict"] == "Pass";
    if (report["verdict"] == "Pass") ++withStars.at(report["stars"]);
    noMove += report["ending"] == "no-move-on-board";
    gaps += !report["emptyCells"].empty();
    troubled += report["verdict"] == "Stalled" || report["faults"] != 0 || report["leaked"] != 0;
  }

  std::string row(int level) {
    std::ranges::sort(scores);
    const auto percent = [this](int count) { return 100.0 * count / static_cast<double>(scores.size()); };
    // Takes a score that was really made, without interpolating, and needs the sort above. Of 20
    // scores it picks those at indexes 5, 10 and 15.
    const auto quartile = [this](std::size_t which) { return scores[scores.size() * which / 4]; };
    return fmt::format("{:5}  {:14}{:5}{:6.0f}%{:7.0f}%{:7.0f}%{:12}{:7}{:7}{:8.0f}%{:6.0f}%{:9}\n", level, scene,
                       scores.size(), percent(passes), percent(withStars[2]), percent(withStars[3]), quartile(1),
                       quartile(2), quartile(3), percent(noMove), percent(gaps), troubled);
  }

  static constexpr const char* heading =
      "level  scene         plays   pass 2 stars 3 stars  score: 25%    50%    75%  no move   gaps  trouble\n";

  std::string scene;
  std::vector<int> scores;
  std::array<int, 4> withStars = {};
  int passes = 0, noMove = 0, gaps = 0;
  int troubled = 0;  ///< Plays with a fault, a stall or a leak.
};

}  // namespace

Json playLevel(Driver& driver, int level, Style style) {
  const LevelRecord& record = driver.game().scenemaps.level(level);
  Json report{{"level", level},
              {"seed", driver.seed},
              {"scene", record.scene},
              {"goals", {record.goals[0].gtype, record.goals[1].gtype, record.goals[2].gtype}},
              {"crystal", record.crystal},
              {"verdict", "Stalled"},
              {"ending", nullptr}};
  // Counted with the scenes left, as it is again at the end, so that the two counts can be
  // compared.
  const LiveCounts before = driver.leaveAllScenes();
  const auto firstFrame = driver.engine.loop.frames();
  driver.goTo(record.scene, level);

  Gaps gaps;
  Player player(driver, style);
  player.onIdleBoard = [&gaps](const Sight& sight) { gaps.note(sight); };
  const bool ended = begin(driver) && player.playOut();
  if (driver.level()) reportResult(*driver.level(), report);
  // Overrides a Pass or Fail already reported if the play broke off, or if the level does not give
  // way to another scene within stallTime.
  if (!ended || !driver.waitUntil([&driver] { return !driver.level(); }, stallTime)) report["verdict"] = "Stalled";
  driver.finishSceneChange();

  report["emptyCells"] = gaps.last;
  report["mostEmpty"] = gaps.most;
  // Must be read before leaveAllScenes() below, which leaves the scene that followed the level.
  report["nextScene"] = driver.scene();
  report["frames"] = driver.engine.loop.frames() - firstFrame;
  report["leaked"] = leakedBetween(before, driver.leaveAllScenes());
  // Read last, so that faults raised while leaving the scenes are counted too.
  report["faults"] = driver.engine.loop.faultCount();
  return report;
}

bool runLevels(const DriverOptions& game, const LevelsOptions& options, std::ostream& reports, std::ostream& table) {
  const int levelCount = (game.application.levels ? *game.application.levels : scenemaps::campaign()).levelCount();
  if (options.level > levelCount) throw BadCommand(fmt::format("there are only {} levels", levelCount));

  std::map<int, Tally> tallies;
  const auto publish = [&](const Json& report) {
    writeLine(reports, report);
    tallies[report["level"]].add(report);
  };
  std::deque<ChildProcess> running;
  const auto runAtMost = [&](int count) {
    // Waits for the oldest play even when a younger one has finished, which keeps the reports in
    // order of level and seed.
    for (; std::ssize(running) > count; running.pop_front()) publish(Json::parse(running.front().answer()));
  };

  for (int level = options.level.value_or(1); level <= options.level.value_or(levelCount); ++level) {
    for (int seed = game.seed; seed < game.seed + options.plays; ++seed) {
      if (options.jobs == 1) {
        publish(playOnce(game, level, options.player, seed));
        continue;
      }
      const std::string name = fmt::format("level-{}-seed-{}", level, seed);
      DriverOptions apart = game;
      // Plays that run at the same time each get a folder of their own. An empty path stays empty.
      if (!apart.documents.empty()) apart.documents /= name;
      // Makes room before the next start: with four jobs it waits until three are left, so no more
      // than four ever run.
      runAtMost(options.jobs - 1);
      running.emplace_back(name, [&] { return playOnce(apart, level, options.player, seed).dump(); });
    }
  }
  runAtMost(0);

  table << Tally::heading;
  for (auto& [level, tally] : tallies) table << tally.row(level);
  return std::ranges::all_of(tallies, [](const auto& entry) { return entry.second.troubled == 0; });
}

}  // namespace ossivar::playtest
