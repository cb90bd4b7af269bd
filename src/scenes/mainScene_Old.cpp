/*
 * Builds the whole screen in the constructor, plays one of two entrances and leaves through
 * leaveFor. takeWelcome fills the list of levels that the slider and pickSlide use, and its answer
 * picks the entrance: the welcome text first, or the logo and play text at once. One page unit is
 * two screen units. Animations and timers run in the scene's scope, which leaveFor ends before it
 * takes nodes away.
 */
#include "scenes/mainScene_Old.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "interface/theme.h"

namespace ossivar {
namespace {

constexpr const char* recordFile = "Ossivar.json";
constexpr double zoom = 2;
constexpr Size skullSize{50, 60};
constexpr Size logoSize{460, 90};
constexpr double logoScale = 0.75;
constexpr double logoLanding = -200;  // on the page
constexpr Passage slideUp{SceneEffect::SlideUp, 500ms};

struct FadedSkull {
  int picture;
  Point place;  ///< In the bottom group.
  double scale, rotation;
  Blend blend = Blend::Normal;
};

constexpr FadedSkull fadedSkulls[] = {
    {4, {-160, -40}, 0.8, -12},
    {5, {162, -45}, 0.8, 10},
    {16, {-140, -95}, 0.65, 8},
    {12, {142, -100}, 0.65, -8},
    {13, {-172, -135}, 0.6, -15},
    {20, {174, -140}, 0.6, 14},
    {19, {-140, -175}, 0.55, 6},
    {23, {142, -180}, 0.55, -6},
    {22, {-168, -215}, 0.5, -10},
    {21, {170, -220}, 0.5, 12},
    {15, {-132, -245}, 0.45, 9, Blend::Multiply},
    {14, {134, -250}, 0.45, -9, Blend::Multiply},
    {9, {-165, -275}, 0.45, -14, Blend::Multiply},
    {8, {166, -280}, 0.45, 15, Blend::Multiply},
};

}  // namespace

// The screen's height is halved for the origin in the middle and again for the zoom, so 960 gives
// a pageBottom of 240.
OldMapScene::OldMapScene(Game& game) : MenuScene(game), pageBottom(screen.height() / 2 / zoom) {
  engine.scenes.purgeAtEachChange();
  const bool welcome = takeWelcome();
  background = addBackground("images/bk.png", {380, 570});
  page = view.addGroup().at(centre).scaled(zoom);
  logo = page.addImage("images/Ossivar1.png", logoSize).at(0, -pageBottom - 60).scaled(logoScale).withAlpha(0);
  addBottomGroup();
  playText = page.addText("Pick a level to play", theme::title(24)).at(-screen.width() / zoom, -135);
  slider.emplace(engine, game.sheets, page.addGroup().at(0, -80), slides, [this](int slide) { pickSlide(slide); });
  buildMenu({.top = "Game Center", .right = "Store", .bottom = "Hide"});
  narrowLogoBesideHandle();

  if (welcome) {
    playWelcome();
  } else {
    dropLogo();
    slideInPlayText();
  }
}

bool OldMapScene::takeWelcome() {
  nlohmann::json record = game.utility.loadTable(recordFile).value_or(nlohmann::json::object());
  record["slides"] = nlohmann::json::array();
  for (int level = 1; level <= game.scenemaps.levelCount(); ++level) {
    slides.push_back(level);
    record["slides"].push_back({{"sceneindex", level}});
  }
  // A missing entry reads as null, which is not false, so a new record counts as a first visit.
  // Later visits return before saveTable, so the slides listed above are then not written to the
  // file.
  if (record["showWelcome"] == false) return false;
  record["showWelcome"] = false;
  game.utility.saveTable(record, recordFile);
  return true;
}

void OldMapScene::addBottomGroup() {
  constexpr double aboveBottom = 50;
  bottomGroup = page.addGroup().at(0, pageBottom - aboveBottom);
  for (const FadedSkull& skull : fadedSkulls) {
    bottomGroup.addImage(fmt::format("images/skull{}.PNG", skull.picture), skullSize)
        .at(skull.place)
        .scaled(skull.scale)
        .rotated(skull.rotation)
        .blended(skull.blend)
        .withEffect(Effect::Desaturate)
        .withAlpha(0.5);
  }
  const Image brightSkull =
      bottomGroup.addImage("images/skull6.PNG", skullSize).at(150, 15).scaled(0.85).rotated(8).blended(Blend::Screen);
  pulse(brightSkull, -0.1);
  scope.onTouch(brightSkull, [this, brightSkull](const Touch& touch) {
    if (touch.began()) bounce(brightSkull);
    return true;
  });
  addFacebookButton();
  // On a short screen the face shrinks, to stay clear of the welcome text in the middle.
  constexpr Size face{250, 350};
  // With a pageBottom of 240 the fit is 210 / 350 = 0.6, which puts the top of the face 30 below
  // the middle. From 380 up the face keeps its full size.
  const double fit = std::min(1.0, (pageBottom - 30) / face.height);
  bottomGroup.addImage("images/ossivarface.png", face).anchored(0.5, 1).at(0, aboveBottom).scaled(fit);
}

void OldMapScene::addFacebookButton() {
  constexpr Point place{-144, 22};
  const Image button = bottomGroup.addImage("images/fbButton184.png", {100, 39}).at(place);
  bottomGroup.addText("Connect", theme::text(21, white, 88)).at(place);
  scope.onTap(button, [this, button](const Touch&) {
    button->blend = Blend::Multiply;
    // The pressed look is held for 50 ms and undone before leaving, as leaveFor stays here if
    // there is no such scene.
    scope.after(50ms, [this, button] {
      button->blend = Blend::Normal;
      leaveFor("facebookscene", slideUp);
    });
    return true;
  });
}

// Where the screen is little taller than the content area, the logo lands beside the menu's handle. It is narrowed
// there, so that the handle stays clear of it and reads as the menu's.
void OldMapScene::narrowLogoBesideHandle() const {
  constexpr double gap = 12;
  const Rect handle = mnuobj->openarrow.bounds();
  // The top edge of the landed logo in screen units: (-200 - 33.75) * 2 puts it 467.5 above the
  // centre.
  const double landedTop = centre.y + (logoLanding - logoSize.height * logoScale / 2) * zoom;
  if (landedTop >= handle.bottom + gap) return;
  const double halfWidth = handle.left - gap - centre.x;
  // The logo is centred, so it may be twice as wide as the space on the handle's side. A halfWidth
  // of 238 gives 476 / 920, about 0.52; from 345 up the usual 0.75 stays.
  logo.setScale(std::min(logoScale, 2 * halfWidth / (logoSize.width * zoom)));
}

void OldMapScene::playWelcome() {
  const Text welcome = page.addText("Welcome to  ... ", theme::paragraph(32, 252, 76)).at(0, pageBottom + 76);
  scope.animate(welcome, {.y = 0, .ease = Ease::InExpo, .delay = 100ms}, 500ms, [this, welcome] {
    bounce(welcome);
    logo->alpha = 1;
  });
  // The text arrives at 0.6 s. The logo starts at 1.5 s and hides the text on landing at 2 s,
  // while the play text comes in from 1.7 s to 2.2 s.
  scope.after(1500ms, [this, welcome] { dropLogo([welcome] { welcome->alpha = 0; }); });
  scope.after(1700ms, [this] { slideInPlayText(); });
}

void OldMapScene::dropLogo(Callback onLanding) {
  logo->alpha = 1;
  scope.animate(logo, {.y = logoLanding, .ease = Ease::InExpo}, 500ms, [this, onLanding = std::move(onLanding)] {
    if (onLanding) onLanding();
    bounce(logo);
  });
}

void OldMapScene::slideInPlayText() {
  scope.animate(playText, {.x = 0, .ease = Ease::InExpo}, 500ms, [this] {
    bounce(playText);
    pulse(playText, 0.1);
  });
}

/// Hops, each time half as high.
void OldMapScene::bounce(const Node& node, double height) {
  // From 20 the hops are 20, 10, 5, 2.5 and 1.25, and 0.625 ends them. Each goes up and down by
  // the same amount, so the node comes to rest where it began.
  if (height < 1) return;
  scope.animate(node, {.y = -height, .move = Move::By}, 10ms, [this, node, height] {
    scope.animate(node, {.y = height, .move = Move::By}, 5ms, [this, node, height] { bounce(node, height / 2); });
  });
}

/// Changes the node's scale by that much and back, without end.
void OldMapScene::pulse(const Node& node, double change) {
  scope.animate(node, {.scale = change, .move = Move::By}, 750ms, [this, node, change] { pulse(node, -change); });
}

void OldMapScene::onaftermenuclosed(const std::string& label) {
  // Undoes the hiding done before the menu opened, whichever label was pressed.
  bottomGroup->alpha = 1;
  if (label == "Game Center") leaveFor("gamecenter", slideUp);
  if (label == "Store") leaveFor("storescene", slideUp);
}

void OldMapScene::pickSlide(int slide) {
  // Slide numbers start at 1 and the vector at 0; at throws for a number outside the list.
  leaveFor(game.scenemaps.level(slides.at(slide - 1)).scene, fade(500ms), {{"slideIndex", slide}});
}

void OldMapScene::leaveFor(const std::string& name, Passage passage, SceneParameters parameters) {
  // Checked before the teardown, which is not undone: without such a scene this one stays whole.
  if (!engine.scenes.has(name)) return;
  // Stops the endless pulses and any waiting timers before their nodes are removed below.
  scope.end();
  mnuobj->destroy();
  for (const Node& part : {Node(logo), Node(bottomGroup), Node(background)}) part.remove();
  changeScene(name, passage, std::move(parameters));
}

}  // namespace ossivar
