/*
 * Starts the desktop program: it reads the command line, then builds the window, the device, the
 * engine and the application, and hands control to the window. The command line is dealt with
 * before any of these exist, so `--help` opens no window. An exception during play is printed in
 * one line and becomes a failing exit status.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/folders.h"
#include "engine/platform/installed_typefaces.h"
#include "engine/platform/window.h"

namespace ossivar {
namespace {

constexpr const char* programName = "ossivar";
constexpr const char* title = "Ossivar";

// Each local refers to ones declared above it, and they are destroyed in reverse order, so the
// application goes before the engine and the engine before the window.
void play(const LaunchOptions& options) {
  const std::filesystem::path assets = findAssetsFolder(programName);
  Window window(title, options.size);

  const std::filesystem::path documents = options.data.empty() ? userDataFolder(programName) : options.data;
  std::error_code unwritable;
  // The overload with an error code does not throw, so a folder that cannot be made costs a
  // warning and the game still starts.
  create_directories(documents, unwritable);
  if (unwritable)
    fmt::print(stderr, "{}: progress will not be saved: {}: {}\n", programName, documents.string(),
               unwritable.message());

  // The callback reads the window's texture use at the moment it is called, and so needs the
  // window to outlive the device.
  DesktopDevice device(title, OSSIVAR_VERSION, window.pixels(), [&window] { return window.textureBytes(); });
  InstalledTypefaces typefaces;
  Engine engine({screenFor(window.pixels()), assets, documents}, device, typefaces);
  // Nothing reads this again, but its constructor runs the start-up sequence and its lifetime
  // keeps the game alive during `run`.
  const Application application(engine, {.build = BuildSettings::configured()});
  window.run(engine, typefaces);
}

}  // namespace
}  // namespace ossivar

int main(int argc, char** argv) {
  using namespace ossivar;
  CLI::App command("Ossivar: match the skulls. Swipe with the left mouse button or a finger.", programName);
  command.set_version_flag("--version", fmt::format("{} {}", title, OSSIVAR_VERSION));
  LaunchOptions options;
  addLaunchOptions(command, options, "9:16, to fit the desktop", "~/.local/share/ossivar");
  if (const std::optional<int> status = parseCommandLine(command, argc, argv)) return *status;

  try {
    play(options);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", programName, error.what());
    return EXIT_FAILURE;
  }
}
