// The whole game with doubles for the outside services and a short table of one-move levels, and the gestures that
// every scene takes.
#pragma once

#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "playtest/driver/driver.h"
#include "scenes/menu_scene.h"
#include "support/services.h"

namespace ossivar {

/// The levels of the short table.
enum TestLevel { easyGrid = 1, hardGrid, crystalGrid, easyTileMap, hardTileMap, crystalTileMap, timedTileMap };

inline scenemaps shortTable() {
  const char* picture = R"(
      _ v v v v v v v _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ . . . . . . . _
      _ _ _ _ _ _ _ _ _)";
  scenemaps table;
  // The order of TestLevel is the numbering of the table: levels 1 to 7 are added in turn, and
  // those before easyTileMap get the grid board. The loop ends at timedTileMap, so a value placed
  // after it would not be added.
  for (int level = easyGrid; level <= timedTileMap; ++level) {
    const bool grid = level < easyTileMap;
    const int target = level == hardGrid || level == hardTileMap ? 99999 : 1;
    // The first goal is the one filled in. A target of 1 is met by a score of 1 or more, while one
    // move falls short of 99999. An easy level's three thresholds are 1, 2 and 999999.
    LevelRecord record{.goals = {{{"Score some points", GoalType::Score, target}}},
                       .seconds = level == timedTileMap ? 10 : 0,
                       .score = target,
                       .bonus1 = target + 1,
                       .bonus2 = 999999,
                       .moves = 1,
                       .intromsg = "Make one move.",
                       .crystal = level == crystalGrid || level == crystalTileMap};
    record.useSheets({grid ? "joker" : "skull26", "skull1", "skull3", "skull4", "skull5"});
    table.add(record, readTemplate(grid ? BoardKind::Grid : BoardKind::TileMap, picture));
  }
  return table;
}

// ServiceDoubles has to stay the first base: its doubles are then built before the Driver that is
// given their addresses, and destroyed after it.
struct PlayedGame : ServiceDoubles, playtest::Driver {
  static constexpr Point left{-200, 0}, right{200, 0}, up{0, -200}, down{0, 200};

  explicit PlayedGame(Size pixels = {800, 1423})
      : Driver({.pixels = pixels,
                .application = {.build = {.otherAds = {.interstitial = "between-levels"},
                                          .webPage = "https://game.test",
                                          .fbAppID = "42",
                                          .fbPageDeepLink = "fb://page/7",
                                          .fbPageAddress = "https://social.test/7"},
                                .levels = shortTable(),
                                .parse = &parse,
                                .analytics = &analytics,
                                .ads = &ads,
                                .social = &social,
                                .gameCentre = &gameCentre}}) {
    // The listener is added once Driver is built, so a change of scene during that construction is
    // not in the list. It captures this, so the object must not move.
    watcher.listen(engine.scenes.changes, [this](const SceneManager::Change& change) { changes.push_back(change); });
  }
  // The body runs before members and bases are destroyed, so a test also fails for faults that it
  // never looked at itself.
  ~PlayedGame() { EXPECT_THAT(faults, testing::IsEmpty()); }

  template <class SceneType>
  const SceneType& current() const {
    // The cast to a reference throws std::bad_cast when the scene on show is of another type, so a
    // test stops there instead of reading the wrong object.
    return dynamic_cast<const SceneType&>(*engine.scenes.current());
  }
  const menucls& menu() const { return current<MenuScene>().menu(); }
  GameSettings& settings() { return game().utility.gameSettings; }
  // Reads the file afresh at each call and so shows what was really written, while settings gives
  // the live values in memory. It throws if there is no file to parse.
  GameSettings saved() const { return GameSettings(nlohmann::json::parse(std::ifstream(settingsFile()))); }
  std::filesystem::path settingsFile() const { return engine.documents / "settings.json"; }

  void flick(Point way, Duration time = 100ms) { swipe(centre, centre + way, time); }
  void tapOn(const Node& node) { tap(node.bounds().centre()); }
  void tapOn(std::string_view text) { tapOn(findText(text)); }
  void openMenu() {
    tapOn(menu().openarrow);
    awaitMenu();
  }
  void awaitMenu() {
    ASSERT_TRUE(waitUntil([this] { return menu().status == MenuStatus::Open && !menu().inswipe; }, 10s));
    wait(200ms);
  }
  /// Waits for the menu to open, swipes towards a label and waits until the scene has been told.
  void choose(Point way) {
    awaitMenu();
    flick(way);
    wait(1200ms);
  }
  /// Waits for a message that begins so, and swipes it away.
  void dismissMessage(std::string_view beginning) {
    const auto showing = [&] {
      return std::ranges::any_of(texts(), [&](const std::string& text) { return text.starts_with(beginning); });
    };
    ASSERT_TRUE(waitUntil(showing)) << beginning;
    wait(1s);
    flick(right);
    ASSERT_TRUE(waitUntil([&] { return !showing(); }, 2s));
  }

  /// Waits for the next change of scene, unless the last one led there, and checks it.
  void expectChangeTo(const std::string& name, Duration time, const SceneParameters& parameters) {
    ASSERT_TRUE(waitUntil([&] { return scene() == name; }, 30s)) << "still in " << scene();
    // back() needs an entry, so a test that has cleared the list must bring about a new change
    // first.
    EXPECT_EQ(changes.back().time, time);
    EXPECT_EQ(changes.back().parameters, parameters);
    finishSceneChange();
  }

  /// What is alive once the scene on show has made way for one that holds nothing.
  LiveCounts liveAfterLeaving() {
    // This leaves the game in an empty scene, so a test must go to another one before it plays on.
    // Callers compare the counts with those of an earlier call, not with zero.
    const LiveCounts live = leaveAllScenes();
    EXPECT_EQ(device.soundsLoaded, 0);
    EXPECT_EQ(game().Particles.emitterCount() + game().Particles.typeCount(), 0);
    return live;
  }

  const Point centre = engine.screen.visible().centre();
  std::vector<SceneManager::Change> changes;
  // Being declared after changes, it is destroyed first, so the list outlives it.
  Scope watcher{engine};
};

// GoogleTest builds a new fixture for each test, so settings and changes held in memory do not
// carry over.
struct SceneTest : testing::Test, PlayedGame {};

inline SceneParameters atLevel(int level) { return {{"slideIndex", level}}; }
inline SceneParameters snapping(const std::string& key, int level) { return {{key, level}, {"slideaction", "snap"}}; }

}  // namespace ossivar
