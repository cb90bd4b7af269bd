// Touches anything, anywhere, in whatever scene it lands in, and mixes in real moves so that levels end.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/time.h"

namespace ossivar::playtest {

class Driver;

struct MonkeyOptions {
  Duration time = 10min;          ///< Of game time.
  std::string scene = {};         ///< Where it starts. Empty: the level's scene or, without a level, the title.
  std::optional<int> level = {};  ///< None: the first that the scene plays.
};

/// Answers the closing report. Outside scripts read its names: add keys freely, but rename none.
nlohmann::ordered_json runMonkey(Driver& driver, const MonkeyOptions& options);

}  // namespace ossivar::playtest
