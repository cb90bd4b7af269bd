// Plays levels many times over, each play in a game of its own, to measure how hard they are and to find faults.
#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>

#include "playtest/driver/driver.h"
#include "playtest/driver/players.h"

namespace ossivar::playtest {

struct LevelsOptions {
  std::optional<int> level = {};  ///< None: every level.
  int plays = 20;                 ///< Of each. Counted from 0, play k has the game's seed plus k.
  Style player = Style::Greedy;
  int jobs = 1;  ///< Plays at a time. With more than one, each play is a process.
};

/// Plays one level from its start page to the next scene, and reports how it went. Outside scripts read the report's
/// names: add keys freely, but rename none.
nlohmann::ordered_json playLevel(Driver& driver, int level, Style style);

/// Writes one report a line, in order, and then a table of pass rates. False after any fault, stall or leak.
bool runLevels(const DriverOptions& game, const LevelsOptions& options, std::ostream& reports, std::ostream& table);

}  // namespace ossivar::playtest
