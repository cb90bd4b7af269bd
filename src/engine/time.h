// Game time. It advances by exactly one frame per step, however long the step took.
#pragma once

#include <chrono>

namespace ossivar {

using namespace std::chrono_literals;

/// A span of game time, or a moment counted from launch. `count()` gives milliseconds.
using Duration = std::chrono::duration<double, std::milli>;

inline constexpr int framesPerSecond = 60;
inline constexpr Duration framePeriod{1000.0 / framesPerSecond};

/// A frame is not a whole number of milliseconds; this keeps rounding from making anything a frame late.
inline constexpr Duration timeTolerance{1e-3};

}  // namespace ossivar
