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

/// Whether the text's arrays and objects nest more than `deepest` levels, counted before anything is built. Building,
/// copying, writing and freeing a JSON value take longer and a deeper stack the deeper it nests, so text nested far
/// deeper than it could be is refused unread. Brackets inside strings do not count.
bool nestedDeeperThan(std::string_view text, int deepest);

/// How many arrays and objects a server's reply may hold one inside another. A reply of the backend's is five deep at
/// most (the reply, its results, an object, the object's access list and an entry of that list), and the columns of
/// other clients add a level or two; an error's reply is one deep.
constexpr int mostNesting = 64;

/// A server's reply, or a discarded value for one that is not JSON or is nested deeper than `mostNesting`: a reply of
/// a hundred thousand brackets would take a frame to build.
nlohmann::json parsedReply(std::string_view text);

}  // namespace ossivar
