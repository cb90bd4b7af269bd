// Waiting for something that takes real time, not game time.
#pragma once

#include <thread>

#include "playtest/rig/rig.h"

namespace ossivar {

/// Steps, with a pause between frames, until the condition holds. False when it never did.
inline bool awaitNetwork(playtest::Rig& rig, const std::function<bool()>& condition) {
  for (int frame = 0; frame < 30'000; ++frame) {
    if (condition()) return true;
    rig.step();
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

}  // namespace ossivar
