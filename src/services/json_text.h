// JSON for the outside world.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace ossivar {

/// Never throws: bytes that are not UTF-8, which an error's text may hold, are replaced.
inline std::string jsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ossivar
