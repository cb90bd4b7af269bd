/*
 * Moves the content group inside a clipped view by setting its y, always between the two ends. A
 * drag records samples of the finger, and their speed starts a glide when it lifts. The glide and
 * the timed scroll share `motion`, so a new touch stops either one.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>

#include "engine/engine.h"

namespace ossivar {
namespace {

constexpr Duration flickWindow = 100ms;           // only the end of a drag says how fast the finger left
constexpr double friction = 0.95;                 // the share of its speed that a glide keeps each frame
constexpr double restSpeed = 0.2, topSpeed = 90;  // units a frame

}  // namespace

ScrollView::ScrollView(Engine& engine, const Group& parent, const Rect& frame, double scrollHeight)
    : view(parent.addGroup().at(frame.centre())),
      content(view.addGroup().at(-frame.width() / 2, -frame.height() / 2).addGroup()),
      engine(engine),
      scope(engine),
      lowestOffset(std::min(0.0, frame.height() - scrollHeight)) {
  view->clip = Rect::centred({frame.width(), frame.height()});
  // An invisible group behind the content catches touches that fall between its nodes, so a drag
  // can start anywhere in the frame.
  const Group backing = view.addGroup();
  backing->touchArea = view->clip;
  backing.toBack();
  scope.onTouch(view, [this](const Touch& touch) { return handle(touch), true; });
}

void ScrollView::scrollTo(double target, Duration time, Callback onComplete) {
  motion.cancel();
  trail.clear();
  motion = scope.animate(content, {.y = withinEnds(target), .ease = Ease::InOutCubic}, time);
  // This timer is separate from `motion`, so stopping the scroll does not stop it.
  if (onComplete) scope.after(time, std::move(onComplete));
}

void ScrollView::handle(const Touch& touch) {
  const bool kept = listener && listener(touch);
  if (kept || touch.began()) trail.clear();
  // An empty trail means no drag is under way. Once the listener has kept a touch, its later moves
  // are ignored here until a new one begins.
  if (kept || (trail.empty() && !touch.began())) return;

  if (touch.began()) {
    motion.cancel();
    engine.input.setFocus(view);
  }
  drag(touch);
  if (touch.phase == TouchPhase::Ended) glide(fingerSpeed());
  if (touch.finished()) trail.clear();
}

void ScrollView::drag(const Touch& touch) {
  if (touch.phase == TouchPhase::Cancelled) return;
  const double y = view.contentToLocal(touch.position).y;
  if (!trail.empty()) content->y = withinEnds(offset() + y - trail.back().y);
  // Old samples go only after the last one has served to move the content. After a rest longer
  // than the window just the new sample is left, and the speed comes out as 0.
  std::erase_if(trail, [&](const Sample& sample) { return touch.time - sample.time > flickWindow; });
  trail.push_back({touch.time, y});
}

double ScrollView::fingerSpeed() const {
  const double frames = (trail.back().time - trail.front().time) / framePeriod;
  return frames > 0 ? std::clamp((trail.back().y - trail.front().y) / frames, -topSpeed, topSpeed) : 0;
}

void ScrollView::glide(double speed) {
  motion = scope.onFrame([this, speed]() mutable {
    const double wanted = offset() + speed;
    content->y = withinEnds(wanted);
    speed *= friction;
    // A clamped offset differs from the wanted one, which ends the glide at either end. Even from
    // the top speed it lasts about 120 frames: 90 × 0.95^120 is just under 0.2.
    if (offset() != wanted || std::abs(speed) < restSpeed) motion.cancel();
  });
}

double ScrollView::withinEnds(double wanted) const { return std::clamp(wanted, lowestOffset, 0.0); }

}  // namespace ossivar
