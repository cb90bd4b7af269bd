// Keeps game time in step with the wall clock, at sixty steps a second whatever the display's refresh rate.
#pragma once

#include <chrono>

#include "engine/time.h"

namespace ossivar {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(Clock::time_point now) : due(now) {}

  /// How many steps to take now. A slow frame is made up for; the time lost in a stall or a suspension is not.
  int takeSteps(Clock::time_point now) {
    if (now - due > mostMadeUp) due = now;
    int steps = 0;
    for (; due <= now; due += period) ++steps;
    return steps;
  }

  /// When to wake for the next step.
  Clock::time_point nextStep() const { return due; }

 private:
  static constexpr auto period = std::chrono::round<Clock::duration>(framePeriod);
  static constexpr auto mostMadeUp = 4 * period;

  Clock::time_point due;
};

}  // namespace ossivar
