// playtest: the real game without a player, on the stepped clock. Each mode is a subcommand. Standard output is JSON,
// one object a line; the game's console goes to standard error.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "playtest/driver/bench.h"
#include "playtest/driver/driver.h"
#include "playtest/driver/levels.h"
#include "playtest/driver/monkey.h"
#include "playtest/driver/script.h"
#include "playtest/driver/state.h"

namespace ossivar::playtest {
namespace {

/// One way of playing. `run` answers whether the game came through without a fault, stall or leak.
struct Mode {
  // Owned by the program's `CLI::App`, so a mode must not outlive it. After parsing it tells
  // whether this mode was chosen.
  CLI::App* command;
  std::function<bool(const DriverOptions&)> run;
};

// Parsing happens after this function has returned, and the option writes through a reference. The
// shared pointer held by `run` keeps that target alive until then; the other modes do the same.
Mode scriptMode(CLI::App& program) {
  const auto file = std::make_shared<std::string>();
  CLI::App* command = program.add_subcommand("script", "Obey commands, answering each with the game's state");
  command->add_option("FILE", *file, "The commands (default: standard input)")->check(CLI::ExistingFile);
  command->footer(scriptHelp());
  return {command, [file](const DriverOptions& options) {
            std::ifstream opened(*file);
            // The option's check already refuses a path that does not exist. This catches a file
            // that exists but will not open, before a driver is built.
            if (!file->empty() && !opened) throw BadCommand("cannot read " + *file);
            Driver driver(options);
            runScript(driver, file->empty() ? std::cin : opened, std::cout);
            // Reached only if the whole script was obeyed; a `BadCommand` leaves through `run`
            // below, which gives it a status of its own.
            return driver.faults.empty() && driver.stalls == 0;
          }};
}

Mode levelsMode(CLI::App& program) {
  const auto wanted = std::make_shared<LevelsOptions>();
  CLI::App* command = program.add_subcommand("levels", "Play levels many times, and report each play");
  command->add_option("--level", wanted->level, "Only this level")->check(CLI::Range(1, 9999));
  command->add_option("--plays", wanted->plays, "Plays of each level (default: 20)")->check(CLI::Range(1, 1000000));
  command->add_option("--jobs", wanted->jobs, "Plays at a time (default: 1)")->check(CLI::Range(1, 256));
  // The check runs before the function, so `value()` sees only names from `styleNames`.
  command
      ->add_option_function<std::string>(
          "--player", [wanted](const std::string& name) { wanted->player = styleNamed(name).value(); },
          "Who plays (default: greedy)")
      ->check(CLI::IsMember(std::vector<std::string>(styleNames.begin(), styleNames.end())));
  return {command,
          [wanted](const DriverOptions& options) { return runLevels(options, *wanted, std::cout, std::cerr); }};
}

Mode monkeyMode(CLI::App& program) {
  const auto wanted = std::make_shared<MonkeyOptions>();
  CLI::App* command = program.add_subcommand("monkey", "Touch anything, anywhere, mixed with real moves");
  // A function takes the number because the option is in minutes while the field is a duration:
  // 0.5 becomes 30 seconds.
  command
      ->add_option_function<double>(
          "--minutes", [wanted](double minutes) { wanted->time = minutes * 1min; }, "Of game time (default: 10)")
      ->check(CLI::Range(0.0, 1e6));
  command->add_option("--scene", wanted->scene, "The scene to start in (default: the level's, or the title)");
  command->add_option("--level", wanted->level, "The level to start at");
  return {command, [wanted](const DriverOptions& options) {
            Driver driver(options);
            const nlohmann::ordered_json report = runMonkey(driver, *wanted);
            // Written before the verdict, so a failed run still leaves its report.
            writeLine(std::cout, report);
            return report["faults"] == 0 && report["stalls"] == 0 && report["leaked"] == 0;
          }};
}

Mode benchMode(CLI::App& program) {
  // Holds the default, which parsing overwrites only if the option is given.
  const auto frames = std::make_shared<int>(240);
  CLI::App* command = program.add_subcommand("bench", "Time the drawing of the heaviest moments");
  command->add_option("--frames", *frames, "Of each case (default: 240)")->check(CLI::Range(1, 1000000));
  return {command, [frames](const DriverOptions& options) { return runBench(options, std::cout, *frames); }};
}

// Turns the outcome into an exit status: success, failure for a false answer or an exception, and
// `badCommandStatus` for a script that could not be obeyed. The message goes to standard error,
// which keeps standard output pure JSON.
int run(const Mode& mode, const DriverOptions& options) {
  try {
    return mode.run(options) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return dynamic_cast<const BadCommand*>(&error) ? badCommandStatus : EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace ossivar::playtest

int main(int argc, char** argv) {
  using namespace ossivar;
  using namespace ossivar::playtest;
  CLI::App program("Plays Ossivar without a window.", "playtest");
  // Exactly one mode must be named. Fallthrough hands options that a mode does not know back to
  // the program, so "playtest levels --seed 3" works. Subcommands inherit the setting when they
  // are added, so it has to come before the modes.
  program.require_subcommand(1)->fallthrough();

  DriverOptions options{.console = &std::cerr};
  LaunchOptions launch;
  program.add_option("--seed", options.seed, "Fixes all chance and the calendar (default: 1)");
  addLaunchOptions(program, launch, "540x960", "a temporary folder");
  // The modes must be registered before the command line is parsed, and the launch options can be
  // copied only after it.
  const std::vector<Mode> modes{scriptMode(program), levelsMode(program), monkeyMode(program), benchMode(program)};
  if (const std::optional<int> status = parseCommandLine(program, argc, argv)) return *status;

  // Without a size from the command line, the driver's default stays.
  options.pixels = launch.size.value_or(options.pixels);
  options.documents = launch.data;
  for (const Mode& mode : modes)
    if (mode.command->parsed()) return run(mode, options);
  // Parsing already insists on a mode, so this only completes the function.
  return badCommandStatus;
}
