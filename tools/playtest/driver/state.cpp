#include "playtest/driver/state.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "playtest/driver/driver.h"

namespace ossivar::playtest {
namespace {

using Json = nlohmann::ordered_json;

Json describe(const LiveCounts& live) {
  return {{"nodes", live.nodes},         {"timers", live.timers},       {"transitions", live.transitions},
          {"listeners", live.listeners}, {"particles", live.particles}, {"bodies", live.bodies}};
}

}  // namespace

Json takeState(Driver& driver) {
  return {{"ms", std::llround(driver.engine.now().count())},
          {"scene", driver.scene()},
          {"faults", driver.engine.loop.faultCount()},
          {"texts", driver.texts()},
          {"sounds", std::exchange(driver.device.sounds, {})},
          {"live", describe(driver.engine.liveCounts())},
          {"menu", nullptr},
          {"hud", nullptr},
          {"board", nullptr}};
}

}  // namespace ossivar::playtest
