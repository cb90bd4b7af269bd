// JSON for the outside world.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ossivar {

/// Never throws: bytes that are not UTF-8, which an error's text may hold, are replaced.
inline std::string jsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Whether the text's arrays and objects nest more than `deepest` levels. Copying, writing and freeing a JSON value
/// recurse, so one nested far deeper than anything we write would cost a deep stack, and is refused before it is
/// parsed. Brackets inside strings do not count.
inline bool nestedDeeperThan(std::string_view text, int deepest) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char letter : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (letter == '\\')
        escaped = true;
      else if (letter == '"')
        inString = false;
    } else if (letter == '"') {
      inString = true;
    } else if (letter == '[' || letter == '{') {
      if (++depth > deepest) return true;
    } else if (letter == ']' || letter == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace ossivar
