// Touch events, in content coordinates, and the one rule that tells a swipe from any other touch.
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "engine/time.h"

namespace ossivar {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  Point position;
  Point start;      ///< Where the finger came down.
  Duration time{};  ///< Since launch.

  bool began() const { return phase == TouchPhase::Began; }
  bool moved() const { return phase == TouchPhase::Moved; }
  /// Ended or cancelled.
  bool finished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

enum class Direction { Up, Right, Down, Left };

inline constexpr Duration coreSwipeTime = 400ms;  ///< The longest a swipe may last.
inline constexpr double coreSwipeDist = 10;       ///< The least it must move on one axis, in content units.

/// Follows one touch for a listener that reads swipes.
class Swipe {
 public:
  void begin(const Touch& touch);
  /// Between `begin` and `end`. A listener also hears of touches that began elsewhere.
  bool isTracking() const { return tracking; }
  /// How far the finger has moved since the last event.
  Point step(const Touch& touch);
  /// The direction of the larger axis (a tie is vertical), or none: too slow, too short, or never begun.
  std::optional<Direction> end(const Touch& touch);

 private:
  bool tracking = false;
  Touch first;
  Point last;
};

}  // namespace ossivar
