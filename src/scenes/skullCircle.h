// The reward for the first pass of a crystal level, "skullCircle". Every crystal skull found so far takes its place on
// a turning wheel, and then the newest one's story is told. The twelfth opens the portal that takes Ossivar home.
#pragma once

#include "scenes/menu_scene.h"
#include "scenes/skull_wheel.h"
#include "scenes/sky_flash.h"

namespace ossivar {

class BonusScene : public MenuScene {
 public:
  BonusScene(Game& game, const SceneParameters& parameters);

  void didShow() override;
  void willHide() override;

  const SkullWheel& wheel() const { return *skullWheel; }

 private:
  /// Shows no figure in the box, and tells the farewell's closing from a story's.
  static constexpr MessageOption farewellOption = MessageOption::Intro;

  void onEnterFrame();
  bool onError(const UnhandledError& error);
  void onaftermsgclosed(MessageOption option) override;
  void onaftermenuclosed(const std::string& label) override;

  // portal.cpp, in the order of events
  void buildPortal(const SpriteSet& skullArt);
  void spinPortal();
  void activate();
  void openPortal();
  void lightening();
  void varyLightning();
  void FinalMessage();
  void transport();
  void collapsePortal();

  const int level;        ///< The one just passed.
  const int skullsfound;  ///< As many as the wheel will hold.
  Group fireLayer;
  SkyFlash flash;
  std::optional<SkullWheel> skullWheel;
  bool departing = false;  ///< The player has chosen a way on.

  Group portalGroup;
  Image portal;
  Sprite portalCentre, hero;
  std::vector<std::string> bolts;  ///< The names of the portal's lightning effects.
  bool activated = false;          ///< The lightning runs.
};

}  // namespace ossivar
