/*
 * Spends a stretch of game time on random gestures mixed with a Player's real moves, and reports
 * what broke. playUntil() picks one action after another, while each scene change calls arrive(),
 * which restarts the stall clock and draws new odds for the visit. A monkey that stays too long,
 * or whose Player finds no way on, gives up and goes home. runMonkey() counts live objects before
 * and after, with the scenes left both times, to find leaks.
 */
#include "playtest/driver/monkey.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "playtest/driver/driver.h"
#include "playtest/driver/players.h"
#include "playtest/driver/script.h"
#include "scenes/level_scene.h"

namespace ossivar::playtest {
namespace {

/// A scene that the monkey cannot leave in this time has stalled. Blind touches need longer than a player does.
constexpr Duration longestStay = 10min;

class Monkey {
 public:
  // The scope is built from the engine member, so engine must stay declared before it.
  explicit Monkey(Driver& driver) : driver(driver), engine(driver.engine), chance(driver.ownSeed()), scope(engine) {
    scope.listen(engine.scenes.changes, [this](const SceneManager::Change& change) { arrive(change.name); });
  }

  void playUntil(Duration end) {
    while (engine.now() < end) {
      // Without lives no level could be played, however long the run.
      int& lives = driver.game().utility.gameSettings.lives;
      lives = std::max(lives, 1);

      if (canPlay() && chance.oneIn(oddsOfAMove))
        makeRealMove();
      else
        makeGesture();
      if (engine.now() - lastProgress > longestStay) giveUp();
    }
  }

  std::map<std::string, int> visits;

 private:
  void arrive(const std::string& scene) {
    ++visits[scene];
    lastProgress = engine.now();
    // Where the handle is tapped often, a stray swipe soon quits the level; a calmer visit reaches its last move.
    oddsOfAMove = chance.between(2, 8);
    oddsOfTheHandle = chance.oneIn(2) ? 200 : 12;
  }

  /// The memory check borrows a level, but its board never comes into play.
  bool canPlay() const {
    const LevelScene* level = driver.level();
    return level && level->record().scene == driver.scene() && !level->showsResult() && engine.alerts.pending().empty();
  }

  void makeRealMove() {
    if (!Player(driver, chance.oneIn(2) ? Style::Greedy : Style::Hasty).playMove()) return giveUp();
    // A completed move counts as progress, so a long level is no stall while moves still succeed.
    lastProgress = engine.now();
  }

  void giveUp() {
    ++driver.stalls;
    const LevelScene* level = driver.level();
    // Printed before goTo(), while the level and the scene can still be named.
    driver.device.print(fmt::format("monkey: stalled in {}{} at {:.0f} ms", driver.scene(),
                                    level ? ", " + level->record().Title : "", engine.now().count()));
    driver.goTo("home");
  }

  void makeGesture() {
    using Gesture = void (Monkey::*)();
    // Being listed three times, swipe comes up in three of eight picks.
    constexpr std::array<Gesture, 8> gestures{&Monkey::tap,   &Monkey::tapText, &Monkey::swipe,  &Monkey::swipe,
                                              &Monkey::swipe, &Monkey::drag,    &Monkey::cancel, &Monkey::hesitate};
    if (chance.oneIn(driver.level() ? oddsOfTheHandle : 12))
      tapHandle();
    else
      (this->*chance.pick(gestures))();
    driver.wait(1ms * chance.between(0, 150));
  }

  Point anywhere() {
    const Rect screen = engine.screen.visible();
    return {screen.left + chance.fraction() * screen.width(), screen.top + chance.fraction() * screen.height()};
  }

  Point near(Point point) { return point + Point{chance.between(-200, 200), chance.between(-200, 200)}; }

  void tap() { driver.tap(anywhere()); }

  /// Buttons and tokens are small, but most of them carry a text.
  void tapText() {
    const std::vector<Text> texts = engine.stage.textsShown(engine.screen.visible());
    if (!texts.empty()) driver.tap(chance.pick(texts).bounds().centre());
  }

  void tapHandle() {
    const auto* scene = dynamic_cast<const MenuScene*>(engine.scenes.current());
    // The cast gives null in a scene that is no MenuScene; a tap anywhere takes the handle's place
    // there.
    scene ? driver.tap(scene->menu().openarrow.bounds().centre()) : tap();
  }

  void swipe() {
    const Point from = anywhere(), to = near(from);
    driver.swipe(from, to, 1ms * chance.between(0, 450));
  }

  void drag() { wander(TouchPhase::Ended, 90); }
  void cancel() { wander(TouchPhase::Cancelled, 30); }
  void hesitate() { driver.wait(1ms * chance.between(0, chance.oneIn(10) ? 8000 : 800)); }

  void wander(TouchPhase ending, int mostFrames) {
    Point finger = anywhere();
    driver.touch(TouchPhase::Began, finger);
    // Drawn once, so the finger keeps a direction: up to 20 a frame on each axis. The fresh jitter
    // in the loop adds up to 10 more. With no frames drawn, the touch ends where it began.
    const Point drift = near({}) * 0.1;
    for (int frames = chance.between(0, mostFrames); frames > 0; --frames)
      driver.touch(TouchPhase::Moved, finger = finger + drift + near({}) * 0.05);
    driver.touch(ending, finger);
  }

  Driver& driver;
  Engine& engine;
  Random chance;
  Scope scope;
  Duration lastProgress{};
  int oddsOfAMove = 1, oddsOfTheHandle = 1;  ///< One action in so many, during this visit to a level.
};

void goToStart(Driver& driver, const MonkeyOptions& options) {
  const scenemaps& table = driver.game().scenemaps;
  if (options.level && !table.hasLevel(*options.level))
    throw BadCommand(fmt::format("there are only {} levels", table.levelCount()));
  if (options.scene.empty())
    return driver.goTo(options.level ? table.level(*options.level).scene : "home", options.level);
  if (!driver.engine.scenes.has(options.scene)) throw BadCommand("there is no scene '" + options.scene + "'");

  const auto first = std::ranges::find(table.sceneparameters, options.scene, &LevelRecord::scene);
  // Levels count from 1 and the table from 0, so a scene first found at index 4 starts with level
  // 5. A scene that no level uses gets level 1.
  const int firstLevel = first == table.sceneparameters.end() ? 1 : 1 + int(first - table.sceneparameters.begin());
  driver.goTo(options.scene, options.level.value_or(firstLevel));
}

/// An alert belongs to no scene, and would be taken for a leak.
void answerAlerts(Driver& driver) {
  const auto& alerts = driver.engine.alerts.pending();
  // The number of taps is fixed beforehand, so the loop ends even if an alert stays up or
  // answering one raises another.
  for (std::size_t left = alerts.size(); left > 0; --left)
    driver.tap(driver.findText(alerts.front().buttons.front()).bounds().centre());
}

}  // namespace

nlohmann::ordered_json runMonkey(Driver& driver, const MonkeyOptions& options) {
  const LiveCounts before = driver.leaveAllScenes();
  std::map<std::string, int> visits;
  {
    // Created before goToStart(), so that its listener also hears the change to the first scene.
    // The block destroys it before live objects are counted, and visits has to be copied out by
    // then.
    Monkey monkey(driver);
    goToStart(driver, options);
    monkey.playUntil(driver.engine.now() + options.time);
    visits = monkey.visits;
  }
  driver.finishSceneChange();
  answerAlerts(driver);
  // Worked out before the report is put together, because leaving the scenes can still add frames
  // and faults to the totals read below.
  const int leaked = leakedBetween(before, driver.leaveAllScenes());
  return {{"frames", driver.engine.loop.frames()},
          {"scenes", visits},
          {"faults", driver.engine.loop.faultCount()},
          {"stalls", driver.stalls},
          {"leaked", leaked}};
}

}  // namespace ossivar::playtest
