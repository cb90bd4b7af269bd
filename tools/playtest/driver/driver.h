// The whole game on a rig: the same start-up, scenes and boards as in the window, on a clock that the caller steps.
//
//   Driver driver;
//   driver.goTo("scenebuilder", 3);
//   driver.tap(driver.findText("Play").bounds().centre());
//   driver.shot("level3.png");
#pragma once

#include "app/application.h"
#include "playtest/rig/rig.h"

namespace ossivar {
class LevelScene;
}

namespace ossivar::playtest {

struct DriverOptions {
  Size pixels = {540, 960};
  int seed = 1;                          ///< Fixes all chance and the calendar.
  std::filesystem::path documents = {};  ///< Empty: a temporary folder.
  std::filesystem::path assets = {};     ///< Empty: the folder that this build baked.
  std::ostream* console = nullptr;       ///< Takes the game's console; without it, `device.console` does.
  ApplicationOptions application = {};
};

class Driver : public Rig {
 public:
  /// Starts the game, and steps until its first scene is shown.
  explicit Driver(const DriverOptions& options = {});

  Game& game() { return application.game(); }
  /// The name of the scene on show or being brought in.
  const std::string& scene() const { return engine.scenes.currentName(); }
  /// That scene, if it is a level. It is gone once the game has moved on, so ask again after stepping.
  const LevelScene* level() const;

  /// Changes scene and waits until the new one is shown. A level becomes the settings' `slideIndex`, which the scene
  /// is also given as a parameter. An unknown name is a fault.
  void goTo(const std::string& name, std::optional<int> level = std::nullopt);
  /// Steps until no scene change is under way.
  void finishSceneChange();
  /// Changes to a scene that holds nothing, drops the kept scenes, and answers what is still live. Whatever a second
  /// call finds beyond the first has leaked from the scenes in between.
  LiveCounts leaveAllScenes();

  using Rig::swipe;
  /// From the middle of the screen, as menus and messages are answered.
  void swipe(Direction direction);

  /// A seed for a player's own chance: fixed by the game's seed and the moment, but apart from the game's chance.
  std::uint64_t ownSeed() const;

  const int seed;
  int stalls = 0;  ///< Waits in vain, as counted by whoever plays.

 private:
  Application application;
};

/// The nodes, timers, transitions, listeners and bodies that have been added.
int leakedBetween(const LiveCounts& before, const LiveCounts& after);

}  // namespace ossivar::playtest
