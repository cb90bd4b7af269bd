/*
 * Places and animates four hands and their labels around a common centre. `isSpread` records which
 * of the two layouts holds, and `restPoint` derives from it where a hand belongs, so that
 * `springBack` can undo whatever `pull` has added. Blending is the touch feedback: `lightUp` sets
 * it, while `dim` and the end of `springBack` take it back.
 */
#include "interface/arrow_cross.h"

#include <algorithm>

#include "interface/theme.h"

namespace ossivar {
namespace {

struct ArmShape {
  Point outward;
  const char* sequence;
  double handRotation, labelRotation;
};

/// In the order of `Direction`.
constexpr std::array<ArmShape, 4> armShapes{{
    {{0, -1}, "skeletonhandl", 90, 0},
    {{1, 0}, "skeletonhand", 0, 90},
    {{0, 1}, "skeletonhand", 90, 0},
    {{-1, 0}, "skeletonhandl", 0, -90},
}};

constexpr double handReach = 150, labelReach = 300;
constexpr Duration moveTime = 150ms;

}  // namespace

ArrowCross::ArrowCross(Scope& scope, const Group& menu, const SpriteSet& art)
    : scope(scope), mnunavgroup(menu.addGroup().at(0, 100)) {
  for (size_t k = 0; k < arms.size(); ++k) {
    arms[k].outward = armShapes[k].outward;
    arms[k].hand = mnunavgroup.addSprite(art, armShapes[k].sequence).scaled(3).rotated(armShapes[k].handRotation);
  }
  hint = PulsingHint(mnunavgroup.addText("Swipe To Continue", theme::text(48)).at(0, 430));
  for (size_t k = 0; k < arms.size(); ++k)
    arms[k].label = mnunavgroup.addText("", theme::title(68, 420)).rotated(armShapes[k].labelRotation);
  collapse();
}

// Up has the outward vector (0, -1), so its hand rests at (0, -150) when spread and at the centre
// otherwise.
Point ArrowCross::restPoint(const Arm& arm) const { return arm.outward * (isSpread ? handReach : 0); }

void ArrowCross::showLabelledHands() const {
  for (const Arm& arm : arms) arm.hand->alpha = arm.label.text().empty() ? 0 : 1;
}

void ArrowCross::spread() {
  // Set before the loop, since `restPoint` reads it; otherwise the hands would be sent to the
  // centre.
  isSpread = true;
  const auto bounceTo = [this](const Node& node, Point place) {
    scope.animate(node, {.x = place.x, .y = place.y, .ease = Ease::OutBounce}, moveTime);
  };
  for (const Arm& arm : arms) {
    bounceTo(arm.hand, restPoint(arm));
    bounceTo(arm.label.withAlpha(1), arm.outward * labelReach);
  }
}

// Heaped on one another the labels could not be read, so they show only while they are apart.
void ArrowCross::converge() {
  isSpread = false;
  // The top hand shows in the heap even if `showLabelledHands` had hidden it for want of a label.
  arm(Direction::Up).hand->alpha = 0.75;
  for (const Arm& arm : arms) {
    scope.animate(arm.hand, {.x = 0, .y = 0}, moveTime);
    scope.animate(arm.label, {.x = 0, .y = 0, .alpha = 0}, moveTime);
  }
}

void ArrowCross::collapse() {
  isSpread = false;
  for (const Arm& arm : arms) {
    arm.hand.at(0, 0);
    arm.label.at(0, 0).withAlpha(0);
  }
}

void ArrowCross::lightUp() const {
  for (const Arm& arm : arms) arm.hand->blend = Blend::Add;
}

// Arms are told apart by address, which works because `arm()` returns a reference into `arms`. The
// excepted hand keeps the blending it has.
void ArrowCross::dim(std::optional<Direction> except) const {
  for (const Arm& each : arms)
    if (!except || &each != &arm(*except)) each.hand->blend = Blend::Normal;
}

void ArrowCross::pull(Point step) const {
  for (const Arm& arm : arms) {
    // The dot product is the part of the step that points along this arm; a negative one is cut to
    // zero, so a hand is never pushed inwards. A step of (30, -10) moves the right hand by 3 and
    // the upper one by 1, and leaves the other two. Successive calls add up.
    const double outwards = step.x * arm.outward.x + step.y * arm.outward.y;
    arm.hand.moveBy(arm.outward * (std::max(outwards, 0.0) * handFollow));
  }
}

void ArrowCross::springBack() {
  for (const Arm& arm : arms) {
    const Point rest = restPoint(arm);
    // The hand is captured by value, and its blending turns normal only once it has arrived.
    scope.animate(arm.hand, {.x = rest.x, .y = rest.y}, moveTime, [hand = arm.hand] { hand->blend = Blend::Normal; });
  }
  hint.pulse(scope);
}

}  // namespace ossivar
