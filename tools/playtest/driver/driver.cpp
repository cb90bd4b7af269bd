/*
 * Starts the game on the rig and moves it between scenes. Whatever changes the scene ends in
 * finishSceneChange(), which steps until the new one is there, so callers find it ready.
 */
#include "playtest/driver/driver.h"

#include <algorithm>
#include <array>

#include "engine/fault.h"
#include "scenes/level_scene.h"
#include "shell/utility.h"

namespace ossivar::playtest {
namespace {

constexpr const char* emptyScene = "nothing";

RigOptions rigFor(const DriverOptions& options) {
  std::error_code unwritable;  // the game runs on without its folder
  if (!options.documents.empty()) create_directories(options.documents, unwritable);
  return {.screen = screenFor(options.pixels),
          .seed = options.seed,
          .documents = options.documents,
          .assets = options.assets,
          .console = options.console};
}

}  // namespace

Driver::Driver(const DriverOptions& options)
    : Rig(rigFor(options)), seed(options.seed), application(engine, options.application) {
  engine.scenes.add(emptyScene, [this](const SceneParameters&) { return std::make_unique<Scene>(engine); });
  // Emitted only now, when the application has been built and can hear it.
  engine.loop.emit(engine.loop.system, SystemEvent::ApplicationStart);
  finishSceneChange();
}

const LevelScene* Driver::level() const { return dynamic_cast<const LevelScene*>(engine.scenes.current()); }

void Driver::goTo(const std::string& name, std::optional<int> level) {
  auto& slideIndex = game().utility.gameSettings.slideIndex;
  // Without a level, the settings keep theirs, and that one is passed on.
  if (level) slideIndex = *level;
  engine.scenes.gotoScene(name, SceneEffect::Fade, 0ms, {{"slideIndex", slideIndex}, {"slideaction", "snap"}});
  finishSceneChange();
}

void Driver::finishSceneChange() {
  if (!waitUntil([this] { return !engine.scenes.isChanging(); })) throw Fault("the scenes never stop changing");
}

LiveCounts Driver::leaveAllScenes() {
  finishSceneChange();
  goTo(emptyScene);
  engine.scenes.removeHidden();
  step();
  return engine.liveCounts();
}

void Driver::swipe(Direction direction) {
  // Indexed by the value of Direction, so the order must match that enum.
  constexpr std::array<Point, 4> clockwise{{{0, -200}, {200, 0}, {0, 200}, {-200, 0}}};
  const Point middle = engine.screen.visible().centre();
  swipe(middle, middle + clockwise.at(static_cast<std::size_t>(direction)));
}

// The seed fills the upper half and the frame count the lower: seed 1 at frame 600 gives
// 4294967896.
std::uint64_t Driver::ownSeed() const { return (static_cast<std::uint64_t>(seed) << 32) + engine.loop.frames(); }

int leakedBetween(const LiveCounts& before, const LiveCounts& after) {
  int leaked = 0;
  for (const auto count :
       {&LiveCounts::nodes, &LiveCounts::timers, &LiveCounts::transitions, &LiveCounts::listeners, &LiveCounts::bodies})
    leaked += std::max(0, after.*count - before.*count);
  return leaked;
}

}  // namespace ossivar::playtest
