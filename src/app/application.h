// One running game on one engine. The application owns the shared objects; constructing it runs the start-up sequence,
// which ends by asking for the title scene. The engine must outlive it, and whoever owns the engine steps it.
#pragma once

#include <memory>
#include <optional>

#include "levels/scenemaps.h"
#include "scenes/game.h"
#include "shell/config.h"

namespace ossivar {

struct ApplicationOptions {
  /// The program that players run passes `BuildSettings::configured()`. Tests and tools leave it empty, so that they
  /// never reach the live services.
  BuildSettings build = {};
  std::optional<scenemaps> levels = {};  ///< In place of the campaign.

  // Clients to use in place of those that the build settings choose. They must outlive the application.
  Parse* parse = nullptr;
  Analytics* analytics = nullptr;
  Ads* ads = nullptr;
  SocialNetwork* social = nullptr;
  GameCentre* gameCentre = nullptr;
};

class Application {
 public:
  using Options = ApplicationOptions;

  explicit Application(Engine& engine, Options options = {});
  /// Destroys the scenes, then what they shared. Not from inside a callback.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Game& game();

 private:
  struct Shared;

  void startBackend();
  void startAnalytics();
  void openLogDatabase();
  void startAdvertising();
  void seedChance();
  void loadSettings();
  void enterTitleScene();

  std::unique_ptr<Shared> shared;
};

}  // namespace ossivar
