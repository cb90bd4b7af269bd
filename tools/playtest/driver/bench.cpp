/*
 * Brings the game to one demanding moment after another and times a fixed number of frames there.
 * Each case gets a new Driver, a set-up function that plays up to the moment, and then measure(),
 * which steps and draws. Changes of scene are timed apart, by their slowest frame, since one long
 * frame would vanish in a median. Frames are timed by the real clock, while waits and moves follow
 * the game's own.
 */
#include "playtest/driver/bench.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/fault.h"
#include "playtest/driver/driver.h"
#include "playtest/driver/players.h"
#include "playtest/driver/state.h"
#include "scenes/level_scene.h"
#include "scenes/story.h"

namespace ossivar::playtest {
namespace {

using Clock = std::chrono::steady_clock;

// The numbers follow the order in which benchLevels() adds its levels, so both must change
// together.
enum BenchLevel { gridCascade = 1, tileMapCascade, lavaField };

/// The greedy player combines a pair, and the rest go off in each other's fire.
constexpr const char* powerSkulls = R"(
    _ v  v  v  v  v  v  v  _
    _ .- .  .  .| .  .  .x _
    _ .  .  .x .  .  .  .  _
    _ .  .| .  .  .  .- .  _
    _ .- .  .  .x .x .  .| _
    _ .  .  .| .  .  .  .  _
    _ .  .x .  .- .  .| .  _
    _ .  .  .  .  .  .  .  _
    _ .| .  .* .  .  .  .- _
    _ _  _  _  _  _  _  _  _)";

constexpr const char* lavaSources = R"(
    _ v v v v v v v _
    _ . . . . . . . _
    _ . . . . . . . _
    _ . . . . . . . _
    _ . . . . . . . _
    _ . . . . . . . _
    _ . . . . . . . _
    _ . . . . . . . _
    _ L L L L L L L _
    _ _ _ _ _ _ _ _ _)";

// One record serves all three levels and is altered between them; the two tile-map levels share
// the second list of sheets.
scenemaps benchLevels() {
  LevelRecord record{.goals = {{{"Score", GoalType::Score, 9000}}}, .score = 9000, .moves = 99, .intromsg = "Play."};
  scenemaps table;
  record.useSheets({"joker", "skull1", "skull26", "skull3", "skull4", "skull5"});
  table.add(record, readTemplate(BoardKind::Grid, powerSkulls));
  record.useSheets({"skull1", "skull26", "skull3", "skull4", "skull5"});
  table.add(record, readTemplate(BoardKind::TileMap, powerSkulls));
  table.add(record, readTemplate(BoardKind::TileMap, lavaSources));
  return table;
}

// Throws, so that a set-up which got stuck is not timed as if it had reached its moment.
void require(bool reached) {
  if (!reached) throw Fault("the game stalled on its way to a case");
}

void beginLevel(Driver& driver, BenchLevel level) {
  // The scene's name comes from the level itself, so grid and tile-map levels each open in their
  // own kind of scene.
  driver.goTo(driver.game().scenemaps.level(level).scene, level);
  require(begin(driver));
}

void showTitle(Driver& driver) { driver.wait(6s); }

void showMap(Driver& driver) {
  GameSettings& settings = driver.game().utility.gameSettings;
  // Levels count from 1, hence the "<=".
  for (int level = 1; level <= settings.scenes.size(); ++level) settings.scenes[level].star = 3;
  driver.goTo("mainScene", 15);
  driver.wait(7s);
}

// The level is a template argument because Case::setUp takes nothing but the driver. The move
// comes last, so that measuring starts as the cascade does.
template <BenchLevel level>
void startCascade(Driver& driver) {
  beginLevel(driver, level);
  driver.display().draw();
  require(Player(driver, Style::Greedy).playMove());
}

void spreadLava(Driver& driver) {
  beginLevel(driver, lavaField);
  Player player(driver, Style::Random);
  // The board settles before each move but not after the fourth, whose effects are thus part of
  // what is timed. If it does not settle, no move is tried.
  for (int moves = 0; moves < 4; ++moves) require(settle(driver) && player.playMove());
}

void openPortal(Driver& driver) {
  // Set before the scene is entered, so that the count is complete by the time the scene opens.
  driver.game().utility.gameSettings.skullsfound = story::skullCount;
  driver.goTo("skullCircle");
  // The reference belongs to the scene on show, so it must not be used after a change. Another
  // kind of scene makes the cast throw.
  const menucls& menu = dynamic_cast<const MenuScene&>(*driver.engine.scenes.current()).menu();
  require(driver.waitUntil([&menu] { return menu.showsMessage(); }));
  driver.wait(1s);
  driver.swipe(Direction::Right);
  driver.wait(6s);
}

struct Case {
  const char* name;
  void (*setUp)(Driver&);
};

constexpr std::array cases{
    Case{"title", showTitle},
    Case{"map", showMap},
    Case{"grid-cascade", startCascade<gridCascade>},
    Case{"tilemap-cascade", startCascade<tileMapCascade>},
    Case{"lava", spreadLava},
    Case{"portal", openPortal},
};

// Takes a copy, as it sorts. The index is rounded down: of 100 samples, 50 picks the 50th
// smallest, 99 the 99th and 100 the largest. There must be at least one sample. The result is
// rounded to three decimals.
double percentile(std::vector<double> samples, std::size_t percent) {
  std::ranges::sort(samples);
  return std::round(samples[(samples.size() - 1) * percent / 100] * 1000) / 1000;
}

// `frames` must be at least 1, for the percentiles and for the division at the end.
nlohmann::ordered_json measure(Driver& driver, const char* name, int frames) {
  Offscreen& display = driver.display();
  display.draw();  // loads the pictures, as the scene's first frame would have

  std::vector<double> wholes, steps;
  int draws = 0, particles = 0;
  const std::clock_t processorStart = std::clock();
  for (int frame = 0; frame < frames; ++frame) {
    const Clock::time_point start = Clock::now();
    driver.step();
    // Taken from the same start as the whole frame, so "step" is a part of "median" and not an
    // addition to it.
    steps.push_back(Duration(Clock::now() - start).count());
    display.draw();
    wholes.push_back(Duration(Clock::now() - start).count());
    draws = std::max(draws, display.drawCalls());
    particles = std::max(particles, driver.engine.particles.particleCount());
  }
  const double processorMs = 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
  return {{"case", name},
          {"median", percentile(wholes, 50)},
          {"p99", percentile(wholes, 99)},
          {"step", percentile(steps, 50)},
          {"draws", draws},
          {"particles", particles},
          {"cpu", percentile({processorMs / frames}, 50)}};  // over all the renderer's threads; load moves it least
}

/// Steps and draws for that long, and answers with the slowest frame.
double longestFrame(Driver& driver, Duration time) {
  std::vector<double> wholes;
  // The span is game time, so the number of frames does not depend on the speed of the machine.
  for (const Duration end = driver.engine.now() + time; driver.engine.now() < end;) {
    const Clock::time_point start = Clock::now();
    driver.step();
    driver.display().draw();
    wholes.push_back(Duration(Clock::now() - start).count());
  }
  return percentile(wholes, 100);
}

/// Walks from the title through each kind of scene, whose pictures are decoded on the way.
nlohmann::ordered_json measureSceneChanges(Driver& driver) {
  constexpr std::array<std::pair<const char*, int>, 4> road{
      {{"scenebuilder", gridCascade}, {"mainScene", 1}, {"scenebuilder2", tileMapCascade}, {"skullCircle", 1}}};
  driver.display().draw();
  nlohmann::ordered_json report{{"case", "scene-changes"}};
  for (const auto& [scene, level] : road) {
    driver.game().utility.gameSettings.slideIndex = level;
    // Called directly because Driver::goTo would step through the change untimed. The 1500 ms that
    // follow cover the fade and some time after it.
    driver.engine.scenes.gotoScene(scene, SceneEffect::Fade, 500ms, {{"slideIndex", level}, {"slideaction", "snap"}});
    double longest = longestFrame(driver, 1500ms);
    if (driver.level()) {
      driver.swipe(Direction::Right);  // "Play", which builds the board
      longest = std::max(longest, longestFrame(driver, 1500ms));
    }
    report["longest"][scene] = longest;
  }
  return report;
}

}  // namespace

bool runBench(const DriverOptions& options, std::ostream& reports, int framesPerCase) {
  DriverOptions withOwnLevels = options;
  withOwnLevels.application.levels = benchLevels();
  bool sound = true;
  const auto inFreshGame = [&](const auto& measureIn) {
    Driver driver(withOwnLevels);
    writeLine(reports, measureIn(driver));
    // Gathers the result without stopping, so the remaining cases still run and report after a
    // fault.
    sound &= driver.faults.empty();
  };
  inFreshGame(measureSceneChanges);  // first, while the process has no used memory to reuse
  for (const Case& moment : cases)
    inFreshGame([&](Driver& driver) {
      moment.setUp(driver);
      return measure(driver, moment.name, framesPerCase);
    });
  return sound;
}

}  // namespace ossivar::playtest
