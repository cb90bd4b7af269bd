// Times the game's heaviest moments, each frame stepped, drawn and waited for. The levels are the bench's own, so that
// its figures do not move with the campaign.
#pragma once

#include <iosfwd>

namespace ossivar::playtest {

struct DriverOptions;

/// Writes one line for the scene changes and one a case, with times in milliseconds. False after any fault or stall.
bool runBench(const DriverOptions& options, std::ostream& reports, int framesPerCase);

}  // namespace ossivar::playtest
