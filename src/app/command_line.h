// What the game and its tools read from their command lines alike: `--size`, `--data`, and how a mistake is answered.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/geometry.h"

namespace CLI {
class App;
}

namespace ossivar {

inline constexpr int badCommandStatus = 2;

struct LaunchOptions {
  std::optional<Size> size;
  std::filesystem::path data;  ///< The documents folder; empty when none was given.
};

/// Adds `--size WxH` and `--data DIR`. The texts say what holds without them.
void addLaunchOptions(CLI::App& command, LaunchOptions& options, const char* defaultSize, const char* defaultData);

/// The exit status when there is nothing more to do: help or the version was shown, or a mistake was named in one line.
std::optional<int> parseCommandLine(CLI::App& command, int argc, const char* const* argv);

}  // namespace ossivar
