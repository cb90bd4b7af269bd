/*
 * Places the title's parts out of sight, animates them in, runs the storm frame by frame and turns
 * a touch into the way out. The constructor builds the picture and registers the touch handlers;
 * didShow makes the lightning effect, then starts the frame handler and the entrance. touchEnabled
 * opens when the hand has landed and closes once it is sent off, while enablelighteningflashes
 * gates the storm. A touch on the hand and a swipe to the right both lead to sendHandAway and then
 * depart.
 */
#include "scenes/home.h"

#include "engine/widgets/button.h"
#include "graphics/particleCLS.h"
#include "interface/theme.h"
#include "services/analytics.h"

namespace ossivar {

TitleScene::TitleScene(Game& game) : GameScene(game), thunder(loadSound("audio/Thunder.wav")) {
  game.analytics.useSceneManager();
  const SpriteSet wingArt =
      game.sheets.spriteSet("sprites.wings", {{"fly", {"wing1", "wing2", "wing3", "wing4"}, 300ms}});
  const SpriteSet handArt = game.sheets.spriteSet("sprites.ossivar", handSequences());

  background = addCrypt(Effect::None);
  flash = SkyFlash(view, screen);
  logo = view.addImage("images/Ossivar1.png", {900, 300}).at(centre.x, aboveScreen()).scaled(0.95);
  wings = view.addSprite(wingArt, "fly").at(centre.x, aboveScreen()).scaled(1.5);
  titleWord = view.addImage("images/Quendry.png", {900, 300}).at(centre.x, belowScreen());
  hand = view.addSprite(handArt, "skeletonhand").at(centre.x, belowScreen()).scaled(3);
  // They wait off the screen until they fly in, and would otherwise be decoded on the frame they enter.
  for (const char* picture : {"images/Ossivar1.png", "images/Quendry.png", wingArt->image.c_str()})
    view.prefetch(picture);
  prompt = PulsingHint(
      view.addText("Swipe Right To Continue", theme::text(58, theme::bone, 760)).at(centre.x, centre.y + 300));
  addLoginButton();
  addVersion();

  scope.onTouch(background, [this](const Touch& touch) { return onBackgroundTouch(touch), true; });
  scope.onTouch(hand, [this](const Touch&) {
    // Any phase of a touch counts here. The first one clears touchEnabled through sendHandAway, so
    // the rest of the same touch does nothing.
    if (touchEnabled) sendHandAway();
    return true;
  });
}

/// It stays hidden for as long as the game offers no signing in.
void TitleScene::addLoginButton() {
  const auto openSharing = [this] { changeScene("facebooksharing", {SceneEffect::SlideUp, 500ms}); };
  addButton(engine, scope, view,
            {"LOGIN", {300, 100}, 38, "images/fbButton184.png", "images/fbButtonOver184.png", openSharing})
      .at(centre.x, centre.y + 500)
      .hidden();
}

void TitleScene::addVersion() {
  const DeviceInfo& device = engine.device.info();
  const std::string version = device.appVersion + (isAndroid() ? " - " + device.androidVersionCode : "");
  view.addText(version, {.size = 28, .color = theme::ash, .typeface = Typeface::System}).at(centre.x, centre.y + 575);
}

void TitleScene::didShow() {
  // strike addresses the effect by this name, so it has to be set before the frame handler is
  // registered below.
  lightning =
      game.P.CreateParticle("H1", {.emtrDspg = view, .partDspg = view, .x = screen.width() / 2, .r = 180}).value();
  game.Particles.startUpdate();
  scope.onFrame([this] { onEnterFrame(); });
  bringInTheTitle();
}

void TitleScene::bringInTheTitle() {
  // Delays and durations add up: the logo lands at 2.5 s, the word at 3.5 s, the hand at 4.5 s and
  // the wings at 5.5 s. Touches therefore open while the wings are still on their way.
  scope.animate(logo, {.y = centre.y - 100, .ease = Ease::OutBounce, .delay = 1000ms}, 1500ms);
  scope.animate(titleWord, {.y = centre.y + 100, .ease = Ease::OutBounce, .delay = 2000ms}, 1500ms);
  scope.animate(wings, {.y = centre.y - 400, .delay = 3500ms}, 2000ms);
  scope.animate(hand, {.y = handRest().y, .ease = Ease::OutBounce, .delay = 3500ms}, 1000ms,
                [this] { touchEnabled = true; });
}

void TitleScene::willHide() {
  enablelighteningflashes = false;
  GameScene::willHide();
}

void TitleScene::onEnterFrame() {
  if (!enablelighteningflashes) return;
  // The chance is taken anew on each frame, so at 60 frames a second a bolt comes about every 50 /
  // 60 = 0.8 s on average.
  if (engine.random.oneIn(50)) strike();
  flash.flickerAndFade(engine.random, 60);
}

void TitleScene::strike() {
  Random& random = engine.random;
  const int x = random.between(1, static_cast<int>(screen.width()));
  const int y = random.between(1, static_cast<int>(screen.height() / 2));
  game.Particles.emitterGroup(lightning).at(x, y);
  game.Particles.setParameter(lightning + "Flash1", &ParticleType::startScale, 1 + random.fraction());
  game.Particles.startOnce(lightning);
  flash.strike();
  for (const Node& lit : {Node(logo), Node(titleWord), Node(wings)}) glowFor(scope, lit, 350ms);
  thunder.play();
}

void TitleScene::onBackgroundTouch(const Touch& touch) {
  if (!touchEnabled) return;
  if (touch.began()) {
    swipe.begin(touch);
    engine.input.setFocus(background);
    setHandAndWingsBlend(Blend::Add);
  }
  // A finger that went down before the hand arrived never reached swipe.begin, so its later moves
  // and its release stop here.
  if (!swipe.isTracking()) return;
  // The hand follows at a tenth of the finger's pace: a drag of 200 moves it 20.
  if (touch.moved()) hand.moveBy(swipe.step(touch) * 0.1);
  if (!touch.finished()) return;
  if (swipe.end(touch) == Direction::Right)
    sendHandAway();
  else
    returnHand();
}

void TitleScene::setHandAndWingsBlend(Blend blend) const { hand->blend = wings->blend = blend; }

void TitleScene::returnHand() {
  handReturning.cancel();
  handReturning = scope.animate(hand, {.x = handRest().x, .y = handRest().y}, 100ms, [this] {
    setHandAndWingsBlend(Blend::Normal);
    prompt.pulse(scope);
  });
}

void TitleScene::sendHandAway() {
  touchEnabled = false;
  // A return still under way would pull the hand back against this move, and its callback would
  // restore the normal blend and pulse the prompt.
  handReturning.cancel();
  hand->blend = Blend::Add;
  scope.animate(hand, {.x = 700, .move = Move::By}, 500ms, [this] { depart(); });
}

void TitleScene::depart() {
  enablelighteningflashes = false;
  // The scene changes only once the wings are gone, 2.5 s after the hand is sent off: 0.5 s for
  // the hand and 2 s for the wings.
  scope.animate(wings, {.y = aboveScreen()}, 2000ms, [this] {
    changeScene("scenebuilder", fade(250ms), {{"slideIndex", 1}, {"slideaction", "snap"}});
  });
}

}  // namespace ossivar
