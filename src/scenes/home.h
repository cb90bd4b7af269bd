// The title scene, "home". The name drops into place under a thunderstorm, and a skeleton hand rises to beckon. A touch
// on the hand, or a swipe to the right, starts level 1.
#pragma once

#include "interface/figures.h"
#include "scenes/game_scene.h"
#include "scenes/sky_flash.h"

namespace ossivar {

class TitleScene : public GameScene {
 public:
  explicit TitleScene(Game& game);

  void didShow() override;
  void willHide() override;

  /// The hand has arrived and has not yet been sent away.
  bool takesTouches() const { return touchEnabled; }

 private:
  void addLoginButton();
  void addVersion();
  void bringInTheTitle();

  void onEnterFrame();
  void strike();

  void onBackgroundTouch(const Touch& touch);
  void setHandAndWingsBlend(Blend blend) const;
  void returnHand();
  void sendHandAway();
  void depart();

  Point handRest() const { return centre + Point{0, 200}; }
  double aboveScreen() const { return screen.top - 250; }
  double belowScreen() const { return screen.bottom + 250; }

  Sound thunder;
  Image background, logo, titleWord;
  Sprite wings, hand;
  SkyFlash flash;
  PulsingHint prompt;
  std::string lightning;  ///< The name of the lightning effect.
  Swipe swipe;
  Task handReturning;
  bool enablelighteningflashes = true;  ///< The storm is on.
  bool touchEnabled = false;
};

}  // namespace ossivar
