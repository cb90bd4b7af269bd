/*
 * Reads commands line by line, looks each one up in a table by its first word, checks how many
 * arguments it has and runs its handler on the driver. The handlers convert their own arguments,
 * so a bad number is found only once the command has been chosen. Stalls do not stop a script:
 * they are added to the driver's count, which each answer reports. A `BadCommand` does stop it,
 * after the answers already written.
 */
#include "playtest/driver/script.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "playtest/driver/driver.h"
#include "playtest/driver/players.h"
#include "playtest/driver/state.h"

namespace ossivar::playtest {
namespace {

/// The words of one line; word 0 is the command's name.
class Words {
 public:
  // Any run of whitespace separates words, so no argument can hold a space, and a blank line gives
  // no words at all.
  explicit Words(const std::string& line) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
  }

  std::size_t size() const { return words.size(); }
  bool has(std::size_t at) const { return at < words.size(); }
  // An index past the end throws `std::out_of_range`, not `BadCommand`. The count checked in
  // `obey` covers the required arguments; handlers ask `has` before they read an optional one.
  const std::string& operator[](std::size_t at) const { return words.at(at); }

  Point point(std::size_t at) const { return {number(at, -farthest, farthest), number(at + 1, -farthest, farthest)}; }
  Duration time(std::size_t at) const { return Duration(number(at, 0.0, longest.count())); }

  // The whole word has to be used up: "12px" reads as 12 but stops at the "p", so it is refused.
  // The bounds also set the type, so a LEVEL of "3.5" fails at the point. NaN fails both
  // comparisons and is refused too.
  template <class Number>
  Number number(std::size_t at, Number least, Number most) const {
    const std::string& word = words.at(at);
    Number value{};
    const std::from_chars_result read = std::from_chars(word.data(), word.data() + word.size(), value);
    if (read.ec == std::errc{} && read.ptr == word.data() + word.size() && value >= least && value <= most)
      return value;
    throw BadCommand(fmt::format("'{}' is not a number from {} to {}", word, least, most));
  }

 private:
  static constexpr double farthest = 1e6;
  static constexpr Duration longest = 1000h;

  std::vector<std::string> words;
};

void wait(Driver& driver, const Words& words) { driver.wait(words.time(1)); }

void tap(Driver& driver, const Words& words) { driver.tap(words.point(1)); }

void swipe(Driver& driver, const Words& words) {
  // Words 1 to 4 are the two points, so the optional time is word 5.
  driver.swipe(words.point(1), words.point(3), words.has(5) ? words.time(5) : 100ms);
}

void goTo(Driver& driver, const Words& words) {
  constexpr int highestLevel = 9999;
  if (!driver.engine.scenes.has(words[1])) throw BadCommand("there is no scene '" + words[1] + "'");
  driver.goTo(words[1], words.has(2) ? std::optional(words.number(2, 1, highestLevel)) : std::nullopt);
}

void requireLevel(const Driver& driver) {
  if (!driver.level()) throw BadCommand("'" + driver.scene() + "' is not a level scene");
}

void beginLevel(Driver& driver, const Words&) {
  requireLevel(driver);
  // `begin` answers false on a stall, so the negation adds one for a stall and nothing otherwise.
  driver.stalls += !begin(driver);
}

void settleLevel(Driver& driver, const Words&) { driver.stalls += !settle(driver); }

// Each command makes a new player, so no tried swaps carry over from an earlier one. Running out
// of the final second, in which the result should appear, is not counted as a stall.
void playToResult(Driver& driver, const Words& words) {
  const std::optional<Style> style = words.has(1) ? styleNamed(words[1]) : Style::Greedy;
  if (!style) throw BadCommand("there is no player '" + words[1] + "'");
  requireLevel(driver);
  driver.stalls += !Player(driver, *style).playOut();
  // The result drops in from above the screen.
  driver.waitUntil([&driver] { return driver.shows("PASS") || driver.shows("FAIL"); }, 1s);
}

void shot(Driver& driver, const Words& words) { driver.shot(words[1]); }

struct Command {
  std::string_view usage;  ///< Its name, then its arguments, the optional ones in brackets.
  std::string_view purpose;
  void (*run)(Driver&, const Words&);

  // A usage without arguments has no space; `find` then gives `npos`, and `substr` returns the
  // whole text.
  std::string_view name() const { return usage.substr(0, usage.find(' ')); }
  // Counts rely on one space before each argument and one '[' for each optional one. "swipe X1 Y1
  // X2 Y2 [MS]" has five spaces and one bracket, so it takes four or five arguments.
  bool takes(std::ptrdiff_t arguments) const {
    const std::ptrdiff_t most = std::ranges::count(usage, ' ');
    return arguments <= most && arguments >= most - std::ranges::count(usage, '[');
  }
};

constexpr std::array commandTable{
    Command{"wait MS", "lets that much game time pass", wait},
    Command{"tap X Y", "a short touch", tap},
    Command{"swipe X1 Y1 X2 Y2 [MS]", "a drag lasting MS (default 100)", swipe},
    Command{"goto SCENE [LEVEL]", "changes scene and waits until it is shown", goTo},
    Command{"begin", "starts the level on show and waits until its board is idle", beginLevel},
    Command{"settle", "waits until the board is idle or the result shows", settleLevel},
    Command{"play [PLAYER]", "lets greedy (default), random or hasty play until the result shows", playToResult},
    Command{"shot FILE", "draws the current frame to a PNG", shot},
};

// Needs at least one word, which `runScript` makes sure of by skipping blank lines.
void obey(Driver& driver, const Words& words) {
  const auto command = std::ranges::find(commandTable, words[0], &Command::name);
  if (command == commandTable.end()) throw BadCommand("unknown command '" + words[0] + "'");
  if (!command->takes(std::ssize(words) - 1)) throw BadCommand(fmt::format("expected {}", command->usage));
  command->run(driver, words);
}

}  // namespace

void runScript(Driver& driver, std::istream& commands, std::ostream& answers) {
  int lineNumber = 0;
  for (std::string line; std::getline(commands, line);) {
    // Skipped lines count too, so that the number in an error matches the script.
    ++lineNumber;
    const Words words(line);
    if (!words.has(0) || words[0].starts_with('#')) continue;
    try {
      obey(driver, words);
    } catch (const BadCommand& mistake) {
      throw BadCommand(fmt::format("line {}: {}", lineNumber, mistake.what()));
    }
    writeLine(answers, takeState(driver));
  }
}

std::string scriptHelp() {
  std::string help = "Commands:\n";
  // Usages are padded to 28 columns. The longest now has 22 characters; one of 28 or more would
  // run straight into its purpose.
  for (const Command& command : commandTable) help += fmt::format("  {:28}{}\n", command.usage, command.purpose);
  return help;
}

}  // namespace ossivar::playtest
