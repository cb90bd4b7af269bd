/*
 * Remembers where and when a touch began and judges it once, at its end. A move of (-12, 5) within
 * the time limit is a swipe to the left.
 */
#include "engine/touch.h"

#include <algorithm>
#include <utility>

namespace ossivar {

void Swipe::begin(const Touch& touch) {
  tracking = true;
  first = touch;
  last = touch.position;
}

Point Swipe::step(const Touch& touch) { return touch.position - std::exchange(last, touch.position); }

std::optional<Direction> Swipe::end(const Touch& touch) {
  // Tracking ends whatever the verdict, so a second `end` without a new `begin` gives none.
  if (!std::exchange(tracking, false)) return std::nullopt;
  const Point moved = touch.position - first.position;
  const double across = std::abs(moved.x), along = std::abs(moved.y);
  if (touch.time - first.time > coreSwipeTime + timeTolerance) return std::nullopt;
  if (std::max(across, along) < coreSwipeDist) return std::nullopt;
  if (across > along) return moved.x < 0 ? Direction::Left : Direction::Right;
  return moved.y < 0 ? Direction::Up : Direction::Down;
}

}  // namespace ossivar
