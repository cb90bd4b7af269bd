#include "playtest/driver/driver.h"

#include "engine/fault.h"
#include "shell/utility.h"

namespace ossivar::playtest {
namespace {

RigOptions rigFor(const DriverOptions& options) {
  std::error_code unwritable;  // the game runs on without its folder
  if (!options.documents.empty()) create_directories(options.documents, unwritable);
  return {.screen = screenFor(options.pixels),
          .seed = options.seed,
          .documents = options.documents,
          .console = options.console};
}

}  // namespace

Driver::Driver(const DriverOptions& options) : Rig(rigFor(options)), application(engine, options.application) {
  engine.loop.emit(engine.loop.system, SystemEvent::ApplicationStart);
  finishSceneChange();
}

void Driver::goTo(const std::string& name, std::optional<int> level) {
  auto& slideIndex = game().utility.gameSettings.slideIndex;
  if (level) slideIndex = *level;
  engine.scenes.gotoScene(name, SceneEffect::Fade, 0ms, {{"slideIndex", slideIndex}, {"slideaction", "snap"}});
  finishSceneChange();
}

void Driver::finishSceneChange() {
  if (!waitUntil([this] { return !engine.scenes.isChanging(); })) throw Fault("the scenes never stop changing");
}

}  // namespace ossivar::playtest
