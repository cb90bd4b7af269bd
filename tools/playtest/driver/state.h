// The state of a driven game as JSON. Outside scripts read these names: add keys freely, but rename none.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ossivar::playtest {

class Driver;

/// Its "sounds" are those started since the last call, which the device then forgets.
nlohmann::ordered_json takeState(Driver& driver);

}  // namespace ossivar::playtest
