/*
 * Stages the bonus scene and decides what follows each message. The wheel builds itself and
 * reports when it is full, which brings up the story; closing that opens either the menu or the
 * portal. After the portal, the farewell's closing sends the hero through. Timers and frame
 * handlers share the scene's `scope`, and `departing` and `activated` hold the progress between
 * them.
 */
#include "scenes/skullCircle.h"

#include <algorithm>

#include "graphics/particleCLS.h"
#include "graphics/sheets.h"
#include "scenes/story.h"
#include "shell/log.h"

namespace ossivar {

BonusScene::BonusScene(Game& game, const SceneParameters& parameters)
    : MenuScene(game),
      level(numberIn(parameters, "slideIndex").value_or(1)),
      skullsfound(std::clamp(gameSettings.skullsfound, 0, story::skullCount)) {
  engine.physics.start();
  engine.physics.setGravity({0, 8});

  const SpriteSet skullArt = game.sheets.spriteSet("sprites.crystalskull", {{"ossivar", {"ossivar1"}}});
  fireLayer = view.addGroup();
  flash = SkyFlash(view, screen);
  // The story waits 5 seconds after the last skull is pinned. With no skulls found, the wheel does
  // not call back and no story opens.
  skullWheel.emplace(engine, view.addGroup().at(centre), skullArt, skullsfound,
                     [this] { scope.after(5000ms, [this] { mnuobj->showmessage(story::ofSkull(skullsfound)); }); });
  buildPortal(skullArt);
  buildMenu({.right = "Next", .left = "Map"});
}

void BonusScene::didShow() {
  spinPortal();
  game.P.CreateParticle(
      "V1", {.emtrDspg = fireLayer, .partDspg = fireLayer, .x = centre.x, .y = -200, .l = true, .startEmtr = true});
  game.Particles.startUpdate();
  scope.onFrame([this] { onEnterFrame(); });
  scope.onError([this](const UnhandledError& error) { return onError(error); });
}

void BonusScene::willHide() {
  // The scene's own callbacks end first, so none of them works on the wheel while it is taken
  // apart.
  scope.end();
  skullWheel->dismantle();
  MenuScene::willHide();
}

void BonusScene::onEnterFrame() {
  if (engine.random.oneIn(120)) flash.strike();
  flash.flickerAndFade(engine.random, 120);
  if (activated && engine.random.oneIn(5)) varyLightning();
}

bool BonusScene::onError(const UnhandledError& error) {
  engine.alerts.show({"ERROR OCCURED", error.errorMessage, {"OK"}});
  game.log.log("onError - event.errorMessage: " + error.errorMessage);
  game.log.log("onError - event.stackTrace: " + error.stackTrace);
  return false;
}

void BonusScene::onaftermsgclosed(MessageOption option) {
  // The farewell is tested first because the wheel is still full when it closes; the other order
  // would start the portal again.
  if (option == farewellOption)
    transport();
  else if (skullWheel->skullcnt() == story::skullCount)
    activate();
  else if (!departing)
    mnuobj->open(MenuPage::Open);
}

void BonusScene::onaftermenuclosed(const std::string& label) {
  const bool next = label == "Next";
  // The first choice wins. During the 3 seconds in which the wheel shrinks, a further choice would
  // otherwise start a second departure.
  if (departing || (!next && label != "Map")) return;
  departing = true;
  scope.animate(skullWheel->group, {.scale = 0.01}, 3000ms,
                [this, next] { next ? goToLevel(level + 1, fade(500ms)) : goToMap(fade(500ms)); });
}

}  // namespace ossivar
