// Plays a game by a script: one command a line, each answered by one line of JSON, the state after it. Blank lines and
// lines that start with '#' are skipped. Coordinates are content units.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace ossivar::playtest {

class Driver;

/// A line that is no command, or whose arguments do not fit.
struct BadCommand : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Runs to the end of `commands`, or to the first `BadCommand`, whose text then names its line.
void runScript(Driver& driver, std::istream& commands, std::ostream& answers);

/// Every command with its arguments, one a line.
std::string scriptHelp();

}  // namespace ossivar::playtest
