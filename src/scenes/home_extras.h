// Two operations that belong with the title scene, though play never needs them: a console dump for debugging, and the
// backend login that is to follow a Facebook login.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ossivar {

class Device;
class Parse;

/// Prints the label, if any, and then one line for each key and value, nested tables one tab deeper.
void printTable(Device& console, const nlohmann::json& t, const std::string& label = {}, int level = 1);

/// Logs a Facebook user into the backend. `expiry` is in seconds since the epoch.
void socialLogin(Parse& parse, const std::string& userId, const std::string& accessToken, std::int64_t expiry);

}  // namespace ossivar
