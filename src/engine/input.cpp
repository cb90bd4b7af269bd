/*
 * Turns the finger phases queued since the last step into touch events and taps. At most one press
 * exists at a time: begin opens it, handle tracks whether it stays still, and a finishing touch
 * closes it before listeners hear of the end. A tap is decided after that last dispatch, from a
 * copy of the press.
 */
#include "engine/input.h"

#include <algorithm>
#include <utility>

#include "engine/loop.h"
#include "engine/stage.h"

namespace ossivar {

void Input::queue(TouchPhase phase, Point position) { queued.push_back({phase, position, {}, {}}); }

void Input::deliver() {
  // Emptying the queue first makes touches that a listener queues wait for the next call, instead
  // of changing the list being walked.
  for (const Touch& touch : std::exchange(queued, {}))
    if (enabled) handle(touch.phase, touch.position);
}

void Input::setEnabled(bool enable) {
  enabled = enable;
  // Cancelled where it began, the touch is no swipe to anyone.
  if (!enabled && press) handle(TouchPhase::Cancelled, press->began.position);
}

void Input::handle(TouchPhase phase, Point position) {
  if (phase == TouchPhase::Began) return begin(position);
  if (!press) return;

  const Touch touch{phase, position, press->began.position, loop.now()};
  const Point moved = position - touch.start;
  press->still &= std::max(std::abs(moved.x), std::abs(moved.y)) < coreSwipeDist;
  const Press current = *press;
  // Closed before dispatching, so a listener that disables input at the end of a touch finds no
  // press and sends no second cancellation.
  if (touch.finished()) press.reset();
  dispatch(touch);
  if (!touch.finished()) return;

  releaseFocus();
  const bool brief = touch.time - current.began.time <= coreSwipeTime + timeTolerance;
  if (phase == TouchPhase::Ended && current.still && brief) dispatchTap(touch, current.reached);
}

void Input::begin(Point position) {
  if (press) handle(TouchPhase::Cancelled, press->began.position);
  const Touch touch{TouchPhase::Began, position, position, loop.now()};
  press = Press{touch, {}};
  std::vector<Node> reached = stage.nodesAt(position);
  // Without a claimant, dispatch answers an empty node, which matches nothing here, so the whole
  // list is kept.
  const auto claimant = std::ranges::find(reached, dispatch(touch));
  if (claimant != reached.end()) reached.erase(claimant + 1, reached.end());
  if (press) press->reached = std::move(reached);
}

Node Input::dispatch(const Touch& touch) {
  if (Node holder = focused) {
    loop.emit(loop.touch, touch, &holder);
    return holder;
  }
  for (const Node& node : stage.nodesAt(touch.position))
    if (loop.emit(loop.touch, touch, &node)) return node;
  return {};
}

// A button that removes itself on release must not hand the tap to whatever it uncovered.
void Input::dispatchTap(const Touch& touch, const std::vector<Node>& reached) {
  for (const Node& node : stage.nodesAt(touch.position))
    if (std::ranges::find(reached, node) != reached.end() && loop.emit(loop.tap, touch, &node)) return;
}

}  // namespace ossivar
