// The menu's life and movement: building it, reading the glass and the handle, opening and closing.
#include "interface/menucls.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "interface/arrow_cross.h"
#include "interface/board_face.h"
#include "interface/hudcls.h"
#include "interface/level_pages.h"
#include "interface/notify.h"
#include "interface/overlays.h"
#include "interface/theme.h"
#include "services/ads.h"
#include "shell/utility.h"

namespace ossivar {
namespace {

constexpr double parkedScale = 0.9;  ///< Also while it slides.
constexpr Duration slideTime = 500ms, scaleTime = 150ms, flightTime = 1000ms;
constexpr double flightLength = 1000;
constexpr Duration revealDelay = 750ms;

constexpr double handleScale = 0.3;
constexpr Size fingerSize{120, 100};

/// After these labels a level is being played, so the handle is to pause it.
constexpr std::array<std::string_view, 7> playingLabels{"Unpause", "Replay", "Continue", "Retry",
                                                        "Restart", "Start",  "Play"};

std::vector<NamedSequence> menuSequences() {
  std::vector<NamedSequence> sequences = handSequences();
  sequences.insert(sequences.end(), {{"ossivar", {"ossivar1"}}, {"ovhappy", {"happy"}}, {"ovsad", {"sad"}}});
  return sequences;
}

Point screenCentre(const Utility& utility) { return {utility.screenCentreX, utility.screenCentreY}; }

}  // namespace

// `closey` is the centre of the parked menu. With the screen's bottom at 1000 and a height of 1000
// it is 1500, so at scale 0.9 the glass begins at 1050, out of sight. The pages are built after
// the glass, and `setLabels` needs the cross that `buildCross` makes.
menucls::menucls(const MenuContext& context, const Group& dspgrp, const MenuLabels& labels, hudcls* hudobj)
    : dspgrp(dspgrp),
      hud(hudobj),
      context(context),
      scope(context.engine),
      art(context.sheets.spriteSet("sprites.ossivar", menuSequences())),
      closey(context.utility.screenBottom + context.utility.screenHeight / 2) {
  mnugroup = dspgrp.addGroup().at(context.utility.centerX, closey).scaled(parkedScale);
  buildGlass();
  buildHandle();
  startPage = std::make_unique<StartPage>(mnugroup);
  endPage = std::make_unique<EndPage>(scope, mnugroup, art, context.sheets.spriteSet("sprites.ossivar1"));
  buildScoreLines();
  buildDebugLines();
  buildCross(labels);
  messageBox = std::make_unique<MessageBox>(context.engine, dspgrp, art, screenCentre(context.utility),
                                            [this](MessageOption gone) { notify(aftermsgclosed, gone); });
}

menucls::~menucls() { destroy(); }

// `destroyed` is set first, so that `open`, `close` and `showmessage` do nothing from here on. The
// HUD and the grid are borrowed: their pointers are dropped, and the objects live on.
void menucls::destroy() {
  destroyed = true;
  scope.end();
  mnugroup.remove();
  messageBox.reset();
  howtoplay.remove();
  hud = nullptr;
  grid = nullptr;
  goals = {};
}

void menucls::buildGlass() {
  const Size size{context.utility.screenWidth, context.utility.screenHeight};
  shade = mnugroup.addRect(size).colored(theme::night).withAlpha(0.55);
  gls = mnugroup.addImage("images/glass.jpg", size).withAlpha(0.5);
  // The comma makes the handler answer true for every touch, whatever `onGlassTouch` does with it.
  scope.onTouch(gls, [this](const Touch& touch) { return onGlassTouch(touch), true; });
}

// It rides so far above the glass that it is near the top of the screen while the menu is parked below it.
void menucls::buildHandle() {
  // With `closey` at 1500 the handle sits at -1500 in a group scaled by 0.9, so on screen it is at
  // 1500 - 1350 = 150.
  openarrow = mnugroup.addImage("images/menubars.png", {241, 106}).at(360, -closey).scaled(handleScale);
  // Both scales shrink the touch area too, so it is divided by their product, 0.27: a finger's
  // width of 120 becomes about 444 in the image's own units.
  constexpr double onScreen = handleScale * parkedScale;
  openarrow->touchArea = Rect::centred({fingerSize.width / onScreen, fingerSize.height / onScreen});
  scope.onTap(openarrow, [this](const Touch&) { return onHandleTap(); });
}

void menucls::buildCross(const MenuLabels& labels) {
  cross = std::make_unique<ArrowCross>(scope, mnugroup, art);
  toptext = cross->label(Direction::Up);
  righttext = cross->label(Direction::Right);
  bottomtext = cross->label(Direction::Down);
  lefttext = cross->label(Direction::Left);
  setLabels(labels);
}

void menucls::setLabels(const MenuLabels& labels) const {
  toptext.setText(labels.top);
  righttext.setText(labels.right);
  bottomtext.setText(labels.bottom);
  lefttext.setText(labels.left);
}

void menucls::onGlassTouch(const Touch& touch) {
  // Before the test of `leaving`, or a finger lifted while the menu goes away would leave the
  // focus with the glass.
  if (touch.finished()) context.engine.input.releaseFocus();
  if (leaving) return;

  if (touch.began()) {
    swipe.begin(touch);
    cross->lightUp();
    context.engine.input.setFocus(gls);
  } else if (touch.moved()) {
    // A move counts only if its touch began here; one that was already down when the menu came up
    // has no starting point.
    if (swipe.isTracking()) cross->pull(swipe.step(touch));
  } else if (const std::optional<Direction> direction = swipe.end(touch)) {
    choose(*direction);
  } else {
    cross->springBack();
  }
}

void menucls::choose(Direction direction) {
  cross->dim(direction);
  const std::string label = cross->label(direction).text();
  // For instance, the Pause page has no left label, so a swipe that way ends with the hand dimmed.
  if (label.empty()) return;
  switch (direction) {
    case Direction::Up: return swipeup(label);
    case Direction::Right: return swiperight(label);
    case Direction::Down: return close(label);
    case Direction::Left: return swipeleft(label);
  }
}

bool menucls::onHandleTap() {
  if (status != MenuStatus::Closed || leaving) return false;
  if (context.utility.gameSettings.vibrateOn) context.engine.device.vibrate();
  // The top label doubles as state: "Pause" means that a level is being played.
  open(toptext.text() == "Pause" ? MenuPage::Pause : MenuPage::Open);
  return true;
}

void menucls::showMnuBars() {
  if (!openarrow) return;
  openarrow->visible = true;
  // A pulse under way is left to finish, so repeated calls do not start a second one on top of it.
  if (handlePulse) return;
  pop(scope, openarrow, handlePulse, 1, 250ms);
  // Scaled in step with the handle, the plate stays around the bones all through the pulse.
  if (handlePlate) pop(scope, handlePlate, platePulse, 1 / handleScale, 250ms);
}

void menucls::open(MenuPage page, int sceneIndex) {
  // Done before the tests, so scoring stops even if the menu cannot open now.
  if (hud) hud->hide();
  if (destroyed || status != MenuStatus::Closed) return;
  if (leaving) {
    // `close` marks the menu Closed while it is still sliding away, so a request can arrive in
    // between. The first is kept for `putAway` to carry out, and later ones are dropped.
    if (!waitingOpen) waitingOpen = [this, page, sceneIndex] { open(page, sceneIndex); };
    return;
  }

  inswipe = true;
  // The labels must be in place before the cross shows the hands that have one.
  setUpPage(page, sceneIndex);
  cross->showLabelledHands();
  notify(beforemnuopen, page);
  status = MenuStatus::Opening;
  if (mnugroup) mnugroup.toFront();
  // It slides at 0.9 and grows to full size on arrival, so it counts as Open only after 500 + 150
  // ms.
  scope.animate(mnugroup, {.y = context.utility.centerY}, slideTime, [this, page] {
    scope.animate(mnugroup, {.scale = 1}, scaleTime, [this, page] { finishOpening(page); });
  });
}

void menucls::finishOpening(MenuPage page) {
  status = MenuStatus::Open;
  action = nameOf(page);
  // Both pages move down by the height of the banner to leave room for it.
  startPage->group->y = endPage->group->y = context.ads.bannerHeight();
  scope.after(revealDelay, [this, page] { revealStatus(page); });
  cross->spread();
  inswipe = false;
  refreshDebugLines();
  notify(aftermnuopen);
}

void menucls::close(const std::string& label) {
  if (destroyed) return;
  cross->dim();
  if (!takesChoice()) return;
  leaving = true;
  cross->converge();
  // Unlike a fly-out, this marks the menu Closed before it moves. For the next 650 ms `status` is
  // Closed with `leaving` still true, and `leaving` is what holds back the handle and `open`.
  markClosed(label);
  shrink(
      [this, label = action] { scope.animate(mnugroup, {.y = closey}, slideTime, [this, label] { putAway(label); }); });
}

void menucls::swiperight(const std::string& label) {
  if (!takesChoice()) return;
  // These labels make the handle's next tap a pause. Others, such as "Quit" or "Next", pass an
  // empty string, which leaves the top label alone.
  const bool startsPlay = label == "Retry" || label == "Restart" || label == "Start" || label == "Play";
  beginFlyOut(label, startsPlay ? "Pause" : "");
  shrink([this, label = action] { flyOut({flightLength, 0}, label); });
}

void menucls::swipeleft(const std::string& label) {
  if (!takesChoice()) return;
  beginFlyOut(label, label == "Retry" ? "Pause" : "Open");
  shrink([this, label = action] { flyOut({-flightLength, 0}, label); });
}

void menucls::swipeup(const std::string& label) {
  // While the menu is not open, the label names the page to open instead of a choice made on it.
  if (status != MenuStatus::Open) return open(pageNamed(label));
  if (!takesChoice()) return;
  beginFlyOut(label);
  flyOut({0, -flightLength}, action);
}

// `leaving` goes up first, so further touches on the glass are ignored until `putAway` takes it
// down.
void menucls::beginFlyOut(const std::string& label, std::string_view newTopLabel) {
  leaving = inswipe = true;
  action = label;
  if (!newTopLabel.empty()) toptext.setText(newTopLabel);
  cross->converge();
  notify(beforemnuclosed);
}

void menucls::shrink(Callback then) { scope.animate(mnugroup, {.scale = parkedScale}, scaleTime, std::move(then)); }

void menucls::flyOut(Point flight, const std::string& label) {
  const Tween away{.x = flight.x, .y = flight.y, .move = Move::By, .ease = Ease::OutExpo};
  scope.animate(mnugroup, away, flightTime, [this, label] {
    // The flight ends beside or above the screen, and the menu jumps from there to its parking
    // place below.
    mnugroup.at(context.utility.centerX, closey);
    cross->dim();
    cross->collapse();
    markClosed(label);
    // `markClosed` notifies a listener, which may destroy the menu.
    if (!destroyed) putAway(label);
  });
}

void menucls::markClosed(const std::string& label) {
  status = MenuStatus::Closed;
  action = label;
  scoreLine->visible = false;
  bestScoreLine->alpha = totalLine->alpha = 0;
  if (std::ranges::find(playingLabels, action) != playingLabels.end()) toptext.setText("Pause");
  notify(beforemnuclosed);
}

void menucls::putAway(const std::string& label) {
  context.ads.hideBanner();
  mnugroup.setScale(parkedScale);
  // Cleared before `aftermnuclosed` is raised, so a listener can open the menu again at once.
  leaving = inswipe = false;
  hidePages();
  startPage->showOutOfLives(false);
  notify(aftermnuclosed, label);
  action = "closed";
  // The exchange empties the slot before the call, so a waiting request runs once and the slot is
  // free for a new one.
  notify(std::exchange(waitingOpen, {}));
}

void menucls::showmessage(const std::string& msg, MessageOption option, bool autoClose) {
  if (destroyed) return;
  msgoption = option;
  messageBox->show(msg, option, autoClose);
  mnugroup.toFront();
}

void menucls::hidemessage() {
  if (messageBox) messageBox->hide();
}

bool menucls::showsMessage() const { return messageBox && messageBox->isShowing(); }

void menucls::showhowtoplay(int idx) {
  // It reads `grid` at each call instead of keeping the pointer, since the board may be gone by
  // the time the page closes.
  const auto enableTouch = [this](bool enabled) {
    if (grid) grid->touchenabled = enabled;
  };
  // The board stays untouchable while the page is up; the callback given to the page turns touch
  // on again.
  enableTouch(false);
  howtoplay.remove();
  howtoplay = showHowToPlayPage(context.engine, art, screenCentre(context.utility), idx,
                                scope.guard([enableTouch] { enableTouch(true); }));
}

}  // namespace ossivar
