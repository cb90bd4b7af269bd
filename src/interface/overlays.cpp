/*
 * Drops panels in from above the screen, waits for a touch, lifts them out again and then tells
 * the owner that they are gone. The message box is built once and reused: showing a message lays
 * out the text, slides the box down and then drops a figure, while a timer, a right swipe or a
 * direct call sends it back up. Its state decides which touches and calls still count. One scope
 * lasts as long as the box and a second belongs to the current message, so a new message can
 * cancel whatever the old one left running. A how-to-play page is instead built afresh for each
 * call and leaves at the first touch on its hand.
 */
#include "interface/overlays.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "interface/menucls.h"
#include "interface/theme.h"

namespace ossivar {
namespace {

constexpr Size panelSize{800, 600};
constexpr double awayY = -300;
constexpr double slidingScale = 0.7, restingScale = 0.9;
constexpr Duration slideTime = 750ms, scaleTime = 150ms;

/// Slides a panel down to `y`, where it swells to its resting size. `step` follows the part that is under way.
void dropIn(Scope& scope, const Group& panel, double y, Task& step, Callback onArrived = {}) {
  panel.setScale(slidingScale);
  // The first animation's callback puts the second one into the same `step`, so cancelling `step`
  // stops the panel in either part. `step` is held by reference and must live as long as the
  // animations in `scope`.
  step = scope.animate(panel, {.y = y, .ease = Ease::OutExpo}, slideTime, [&scope, &step, panel, onArrived] {
    step = scope.animate(panel, {.scale = restingScale}, scaleTime, onArrived);
  });
}

// Scales the panel first and raises it only when that is done, so `onGone` comes after 150 + 750 =
// 900 ms. It hands back no task: once begun, it is stopped through `scope`.
void liftOut(Scope& scope, const Group& panel, double scale, Callback onGone) {
  scope.animate(panel, {.scale = scale}, scaleTime,
                [&scope, panel, onGone] { scope.animate(panel, {.y = awayY}, slideTime, onGone); });
}

constexpr double messageWidth = 600;
constexpr double tallestMessage = 600;  ///< Leaves room on the tallest background for the hand and the hint.
constexpr double arrowHeight = 70;
constexpr double hintWidth = 310;  ///< Clear of the corner of the frame, which a long message pushes it down to.
constexpr Duration autoCloseTime = 2000ms;

/// The height scale of the box's background behind a text that high.
double backgroundStretch(double textHeight) {
  struct Step {
    double textHeight, stretch;
  };
  // The first step that fits wins, so the heights must run from tallest to shortest. A text 300
  // high fails 480, 410 and 340, passes 275 and gets 1.25; one of 204 passes none and gets 1.
  constexpr std::array<Step, 5> steps{{{480, 1.6}, {410, 1.5}, {340, 1.4}, {275, 1.25}, {205, 1.1}}};
  for (const Step& step : steps)
    if (textHeight >= step.textHeight) return step.stretch;
  return 1;
}

constexpr std::array howToPlayImages{"images/howtoplay.jpg", "images/match4.jpg", "images/matchpwr.jpg",
                                     "images/matchover.jpg", "images/matchjoker.jpg"};

/// Kept alive by the listener on its hand, which ends when the page is removed.
struct HowToPlayPage {
  HowToPlayPage(Engine& engine, Callback onGone) : scope(engine), onGone(std::move(onGone)) {}

  void dismiss() {
    // One touch reports several events and each of them calls this, but only the first may start
    // the exit.
    if (std::exchange(dismissed, true)) return;
    hand->blend = Blend::Add;
    scope.animate(hand, {.x = hand->x + 100, .alpha = 0}, 500ms, [this] {
      // The hand can be touched while the page is still sliding in. Without this the arrival would
      // go on setting the same height and scale as the exit.
      arrival.cancel();
      liftOut(scope, panel, slidingScale, [this] {
        panel.remove();
        onGone();
      });
    });
  }

  Scope scope;
  Callback onGone;
  Group panel;
  Sprite hand;
  Task arrival;
  bool dismissed = false;
};

}  // namespace

MessageBox::MessageBox(Engine& engine, const Group& parent, const SpriteSet& art, Point centre, OnGone onGone)
    : engine(engine),
      scope(engine),
      messageScope(engine),
      centre(centre),
      onGone(std::move(onGone)),
      box(parent.addGroup().at(centre.x, awayY).hidden().withAlpha(0)),
      background(box.addImage("images/msgbox.jpg", panelSize)),
      seal(box.addImage("images/verdict.png", {520, 520})),
      hero(box.addSprite(art, "ossivar")),
      reaper(box.addSprite(art, "reaper")),
      steelplate(box.addSprite(art, "steelplate")),
      arrow(box.addSprite(art, "skeletonhand").scaled(2)),
      shadow(box.addText("", theme::paragraph(58, messageWidth, tallestMessage, black)).at(3, 3)),
      text(box.addText("", theme::paragraph(58, messageWidth, tallestMessage, white))),
      hint(box.addText("Swipe Right To Continue", theme::title(38, hintWidth))) {
  hideFigures();
  // The listener sits in `scope`, because `show` empties `messageScope` and would take it away
  // with the old message.
  scope.onTouch(box, [this](const Touch& touch) { return onTouch(touch), true; });
}

void MessageBox::show(const std::string& message, MessageOption option, bool autoClose) {
  // The leave that is cut short here would have reported the message gone; the box's own scope does so instead, on a
  // later frame, so the caller is not called back from inside its own call.
  if (state == State::Leaving) scope.after(0ms, [this, gone = messageOption] { reportGone(gone); });
  // Ends the old message's slide, figure, pulse and timer. An auto-close timer left running would
  // send the new message away too early.
  messageScope.cancelAll();
  state = State::Showing;
  messageOption = option;
  hideFigures();
  layOut(message);
  // The seal goes only with a result that has no space in it, so "PASS" gets one and a result of
  // two words does not.
  seal->visible = option == MessageOption::Result && message.find(' ') == std::string::npos;
  arrow->visible = !autoClose;
  box->visible = true;
  box.withAlpha(1).toFront();
  // The figure and the auto-close timer wait for the box to arrive, 750 + 150 = 900 ms after the
  // call. A box that closes itself therefore starts to leave after 2900 ms.
  dropIn(messageScope, box, centre.y, arrival, [this, option, autoClose] {
    dropFigure(option);
    if (autoClose) messageScope.after(autoCloseTime, [this] { hide(); });
  });
}

void MessageBox::hide() {
  // Keeps a message from leaving twice, for example when the auto-close timer fires after a swipe
  // has already sent the box up. `Swiped` passes, since `slideArrowOff` ends here.
  if (state == State::Away || state == State::Leaving) return;
  state = State::Leaving;
  arrival.cancel();
  liftOut(messageScope, box, restingScale, [this] {
    // The state changes before the report, so that the scene can show its next message from the
    // callback. Were it still `Leaving`, `show` would report this message a second time.
    state = State::Away;
    box.hidden().withAlpha(0);
    hideFigures();
    reportGone(messageOption);
  });
}

void MessageBox::reportGone(MessageOption gone) const {
  OnGone{onGone}(gone);  // A copy, for the scene may answer by destroying the box.
}

void MessageBox::layOut(const std::string& message) {
  shadow.setText(message);
  text.setText(message);
  // The height is known only once the text is set, so the stretch and the places of the hand and
  // hint follow it. A text 300 high puts the hand (300 + 70) / 2 = 185 below the text's own
  // position, just under its last line.
  background->yScale = backgroundStretch(text.height());
  arrowRest = {150, text->y + (text.height() + arrowHeight) / 2};
  // A swipe cut short by a new message may have left the hand displaced and glowing, and the hint
  // half faded in.
  arrow.at(arrowRest).blended(Blend::Normal);
  hint.text.at(arrowRest + Point{0, (arrowHeight + hint.text.height()) / 2}).withAlpha(0);
}

void MessageBox::dropFigure(MessageOption option) {
  const auto drop = [this](const Sprite& figure, Point landing) {
    figure.at(landing.x, -500)->visible = true;
    messageScope.animate(figure, {.y = landing.y, .ease = Ease::OutBounce}, 1500ms);
  };
  // Puts the lone hero's feet on the upper edge of the text: with a text 100 high and a hero 200
  // high he lands at -150, and his lower edge at -50. Options without a figure match none of these
  // tests.
  if (option == MessageOption::Hero) drop(hero, {-250, -(text.height() + hero.height()) / 2});
  if (option == MessageOption::Reaper) drop(reaper, {-250, -200});
  if (option == MessageOption::HeroAndPlate) {
    drop(hero, {-250, -200});
    drop(steelplate, {-150, -200});
  }
}

void MessageBox::hideFigures() const {
  for (const Sprite& figure : {hero, reaper, steelplate}) figure->visible = false;
}

void MessageBox::onTouch(const Touch& touch) {
  // Comes before the state test, because the box may start to leave while the finger is down and
  // would otherwise keep the focus.
  if (touch.finished()) engine.input.releaseFocus();
  if (state != State::Showing) return;

  if (touch.began()) {
    swipe.begin(touch);
    arrow->blend = Blend::Add;
    engine.input.setFocus(box);
  } else if (touch.moved()) {
    if (swipe.isTracking()) arrow.moveBy(swipe.step(touch) * handFollow);
  } else if (swipe.end(touch) == Direction::Right) {
    slideArrowOff();
  } else {
    springArrowBack();
  }
}

void MessageBox::slideArrowOff() {
  // From here `isShowing` is false and further touches are ignored, although the box stays in
  // place for another 500 ms until the hand has gone.
  state = State::Swiped;
  messageScope.animate(arrow, {.x = 1000, .move = Move::By}, 500ms, [this] {
    arrow->blend = Blend::Normal;
    hide();
  });
}

void MessageBox::springArrowBack() {
  messageScope.animate(arrow, {.x = arrowRest.x, .y = arrowRest.y}, 100ms, [this] {
    arrow->blend = Blend::Normal;
    // Pulses in the message's own scope, so that the next message ends it.
    hint.pulse(messageScope);
  });
}

std::optional<std::string> howToPlayImage(int number) {
  // Pages count from 1 and the array from 0, so page 4 is entry 3, "images/matchover.jpg".
  if (number < 1 || number > std::ssize(howToPlayImages)) return std::nullopt;
  return howToPlayImages.at(number - 1);
}

Group showHowToPlayPage(Engine& engine, const SpriteSet& art, Point centre, int number, Callback onGone) {
  const auto page = std::make_shared<HowToPlayPage>(engine, std::move(onGone));
  page->panel = engine.stage.top.addGroup().at(centre.x, awayY);
  if (const std::optional<std::string> picture = howToPlayImage(number)) page->panel.addImage(*picture, panelSize);
  page->hand = page->panel.addSprite(art, "skeletonhand").at(0, 200).scaled(2);
  page->hand->touchArea = Rect::centred({130, 80});  // Generous, since nothing else dismisses the page.
  // The lambda's copy of `page` is what keeps the page, its scope and its `arrival` task alive
  // after this function returns. A plain pointer here would let the page die at once, animations
  // and all.
  page->scope.onTouch(page->hand, [page](const Touch&) { return page->dismiss(), true; });
  dropIn(page->scope, page->panel, centre.y, page->arrival);
  return page->panel;
}

}  // namespace ossivar
