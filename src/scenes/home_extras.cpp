/*
 * Dumps a JSON value to the device console by recursion, and turns an expiry time into the text
 * form that the login request carries.
 */
#include "scenes/home_extras.h"

#include <fmt/chrono.h>

#include <nlohmann/json.hpp>

#include "engine/device.h"
#include "services/parse.h"

namespace ossivar {

void printTable(Device& console, const nlohmann::json& t, const std::string& label, int level) {
  if (!label.empty()) console.print(label);
  if (!t.is_structured()) return;
  const std::string indent(level, '\t');
  // Array items come with their index as the key. At level 1, {"a": {"b": 2}} prints [a] = table,
  // an opening brace, [b] = 2 one tab deeper, and the closing brace.
  for (const auto& entry : t.items()) {
    const nlohmann::json& value = entry.value();
    const std::string shown = value.is_structured() ? "table"
                              : value.is_string()   ? value.get<std::string>()
                                                    : value.dump();
    console.print(fmt::format("{}[{}] = {}", indent, entry.key(), shown));
    if (!value.is_structured()) continue;
    console.print(indent + "{");
    printTable(console, value, {}, level + 1);
    console.print(indent + "}");
  }
}

void socialLogin(Parse& parse, const std::string& userId, const std::string& accessToken, std::int64_t expiry) {
  // gmtime gives UTC, which the Z states, and whole seconds leave the milliseconds at 000: an
  // expiry of 0 becomes 1970-01-01T00:00:00.000Z.
  const std::string date = fmt::format("{:%Y-%m-%dT%H:%M:%S}.000Z", fmt::gmtime(static_cast<std::time_t>(expiry)));
  parse.loginUser({.id = userId, .access_token = accessToken, .expiration_date = date}, {});
}

}  // namespace ossivar
