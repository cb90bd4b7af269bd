// The end of the story: the portal opens in the middle of the wheel, and Ossivar says farewell and steps through.
#include "graphics/particleCLS.h"
#include "graphics/sheets.h"
#include "scenes/skullCircle.h"
#include "scenes/story.h"

namespace ossivar {

// The hero is added to the view after the portal's group and so stands in front of it. Both are
// centred on the same point, which lets the hero change parents later without a jump.
void BonusScene::buildPortal(const SpriteSet& skullArt) {
  const SpriteSet centreArt = game.sheets.spriteSet(
      "sprites.centers", {{"center", {"center1"}}, {"open", {"center1", "center2", "center3", "center4"}, 5000ms, 1}});
  portalGroup = view.addGroup().at(centre);
  portal = portalGroup.addImage("images/portal.jpg", {400, 400}).hidden();
  portal.setMask("images/portalmask.png");  // Its black corners would sweep over the gears.
  portalCentre = portalGroup.addSprite(centreArt, "center").scaled(0.1);
  hero = view.addSprite(skullArt, "ossivar").at(centre).scaled(2.5).hidden();
}

void BonusScene::spinPortal() {
  scope.onFrame([this] {
    // The centre needs 360 frames for a turn and the picture 72. The nodes turn, not their group,
    // so a hero placed in the group does not spin with them.
    portalCentre->rotation += 1;
    portal->rotation += 5;
  });
}

void BonusScene::activate() {
  scope.animate(portalCentre, {.scale = 3.4}, 1000ms, [this] { openPortal(); });
}

void BonusScene::openPortal() {
  portal->visible = true;
  portalCentre.play("open");
  // Both delays count from the opening: lightning comes at 2 seconds, and the hero at 5, when the
  // opening sequence has run its length.
  scope.after(2000ms, [this] { lightening(); });
  scope.after(5000ms, [this] { FinalMessage(); });
}

void BonusScene::lightening() {
  for (const double rotation : {0, 90, 180, 270}) {
    const EffectOptions options{
        .emtrDspg = portalGroup, .partDspg = portalGroup, .r = rotation, .l = true, .startEmtr = true};
    // The returned names are kept because `varyLightning` finds each bolt's "Flash1" effect
    // through them.
    bolts.push_back(game.P.CreateParticle("P1", options).value());
  }
  // Set after all four bolts exist, since from here on the frame handler may vary them.
  activated = true;
}

void BonusScene::varyLightning() {
  for (const std::string& bolt : bolts) {
    game.Particles.setParameter(bolt + "Flash1", &ParticleType::startScale, 1 + engine.random.fraction());
    game.Particles.setParameter(bolt + "Flash1", &ParticleType::turnsWithEmitter, true);
  }
}

void BonusScene::FinalMessage() {
  hero.withAlpha(0)->visible = true;
  scope.animate(hero, {.alpha = 1}, 3000ms);
  // Counted from the start of the fade, not its end: 3 seconds to appear, then 2 more before the
  // farewell.
  scope.after(5000ms, [this] { mnuobj->showmessage(story::farewell(), farewellOption); });
}

void BonusScene::transport() {
  scope.after(2000ms, [this] {
    // Inside the group, positions count from the portal's middle, so (0, 0) is where the hero
    // already stood.
    portalGroup.insert(hero.at(0, 0));
    scope.animate(hero, {.scale = 0.1}, 5000ms, [this] { collapsePortal(); });
  });
}

void BonusScene::collapsePortal() {
  for (const Node& part : {Node(skullWheel->group), Node(portal), Node(portalCentre)})
    scope.animate(part, {.scale = 0.01}, 3000ms);
  scope.after(5000ms, [this] { changeScene("home", fade(500ms), {{"slideIndex", level}, {"slideaction", "snap"}}); });
}

}  // namespace ossivar
