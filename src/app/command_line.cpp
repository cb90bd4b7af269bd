/*
 * Reads the launch options and turns the outcome of parsing into an exit status. The option
 * callbacks write into the caller's `LaunchOptions` while `parseCommandLine` runs, so the options
 * must be added first and the struct must still exist then. A size that cannot be read is thrown
 * as a validation error, which takes the same path as any other mistake.
 */
#include "app/command_line.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>

namespace ossivar {
namespace {

constexpr int leastSide = 64, greatestSide = 8192;

/// 0 unless the text is a whole number within the limits.
int sideIn(std::string_view text) {
  int side = 0;
  const char* end = text.data() + text.size();
  // The end check refuses trailing text such as "540px". Empty text and a number too large for an
  // int both leave `side` at 0, which the lower limit refuses.
  return std::from_chars(text.data(), end, side).ptr == end && side >= leastSide && side <= greatestSide ? side : 0;
}

// For "540x960" the cross is at 3, so the sides are read from "540" and "960". Without an x the
// height counts as 0 and the text is refused; "540x960x2" fails because "960x2" is not a whole
// number.
Size sizeIn(std::string_view text) {
  const std::size_t cross = text.find('x');
  const int width = sideIn(text.substr(0, cross)), height = cross == text.npos ? 0 : sideIn(text.substr(cross + 1));
  if (width == 0 || height == 0)
    throw CLI::ValidationError("--size", fmt::format("expected WxH, each from {} to {}, such as 540x960; got '{}'",
                                                     leastSide, greatestSide, text));
  return {width, height};
}

}  // namespace

void addLaunchOptions(CLI::App& command, LaunchOptions& options, const char* defaultSize, const char* defaultData) {
  command
      .add_option_function<std::string>(
          "--size", [&options](const std::string& text) { options.size = sizeIn(text); },
          fmt::format("Width and height in pixels (default: {})", defaultSize))
      ->type_name("WxH");
  command
      .add_option_function<std::string>(
          "--data", [&options](const std::string& folder) { options.data = folder; },
          fmt::format("Where progress and logs are kept (default: {})", defaultData))
      ->type_name("DIR");
}

std::optional<int> parseCommandLine(CLI::App& command, int argc, const char* const* argv) {
  try {
    command.parse(argc, argv);
    // Nothing went wrong and no help was asked for, so the caller carries on.
    return std::nullopt;
  } catch (const CLI::Success& request) {
    // Help and version requests arrive as exceptions too. `CLI::Success` derives from
    // `CLI::ParseError`, so it has to be caught first or it would be answered as a mistake.
    return command.exit(request);
  } catch (const CLI::ParseError& mistake) {
    fmt::print(stderr, "{}: {} (see --help)\n", command.get_name(), mistake.what());
    return badCommandStatus;
  }
}

}  // namespace ossivar
