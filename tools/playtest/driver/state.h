// The state of a driven game as JSON. Outside scripts read these names: add keys freely, but rename none.
#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>

namespace ossivar {
class LevelScene;
}

namespace ossivar::playtest {

class Driver;

/// Its "sounds" are those started since the last call, which the device then forgets.
nlohmann::ordered_json takeState(Driver& driver);
/// What is left to do on the level's board; null without one.
nlohmann::ordered_json describeCounters(const LevelScene& level);

/// One object a line, flushed.
void writeLine(std::ostream& out, const nlohmann::ordered_json& object);

}  // namespace ossivar::playtest
