/*
 * Runs a real engine on the recording device and moves it on by whole frames. Waits and touches
 * all end in `step`, so game time passes only when a caller asks for it. Durations are turned into
 * frame counts first, and errors that reach the engine's scope are gathered in `faults` for the
 * caller to judge.
 */
#include "playtest/rig/rig.h"

#include <algorithm>
#include <cstdlib>

#include "engine/fault.h"

namespace ossivar::playtest {
namespace {

/// Noon on 1 January 2030. The game seeds its chance from the calendar, so each seed starts a second later.
constexpr std::int64_t calendarBase = 1893499200;

std::filesystem::path makeTemporaryFolder() {
  // `mkdtemp` writes the final name over the X's, so it needs this string's own buffer.
  std::string name = std::filesystem::temp_directory_path() / "ossivar-XXXXXX";
  if (!mkdtemp(name.data())) throw Fault("cannot make the folder " + name);
  return name;
}

// Rounds up to whole frames. The tolerance keeps a tiny rounding error from adding one: exactly
// three periods give 3, clearly more than three give 4, and zero gives 0.
int framesIn(Duration time) { return static_cast<int>(std::ceil((time - timeTolerance) / framePeriod)); }

}  // namespace

TemporaryFolder::TemporaryFolder() : path(makeTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code does not throw, as a destructor must not; a folder that cannot
  // be removed is left behind.
  std::error_code ignored;
  remove_all(path, ignored);
}

// `temporaryDocuments` is filled while `engine` is being initialised, so it must be declared
// before it.
Rig::Rig(const RigOptions& options)
    : engine({options.screen, options.assets.empty() ? OSSIVAR_BUILD_ASSETS : options.assets,
              options.documents.empty() ? temporaryDocuments.emplace().path : options.documents},
             device, typefaces),
      scope(engine) {
  device.description = {.platformName = "Linux",
                        .platformVersion = "1.0",
                        .name = "playtest",
                        .model = "desktop",
                        .manufacturer = "unknown",
                        .architecture = "x86_64",
                        .appName = "Ossivar",
                        .appVersion = OSSIVAR_VERSION,
                        .androidVersionCode = "",
                        .pixelWidth = static_cast<int>(options.screen.pixels.width),
                        .pixelHeight = static_cast<int>(options.screen.pixels.height)};
  device.echo = options.console;
  device.launchSeconds = calendarBase + options.seed;
  // Seed 1 makes both the launch time and the engine's seed 1893499201, so equal seeds start
  // alike.
  engine.random.seed(device.launchSeconds);
  scope.onError([this](const UnhandledError& error) {
    faults.push_back(error.errorMessage);
    return false;
  });
}

Rig::~Rig() = default;

void Rig::wait(Duration time) {
  for (int frames = framesIn(time); frames > 0; --frames) step();
}

// The condition is tested before the first step and again after the last. A limit of two frames
// allows three tests and two steps, and a condition that already holds costs no time.
bool Rig::waitUntil(const std::function<bool()>& condition, Duration limit) {
  for (int frames = framesIn(limit); !condition(); step())
    if (frames-- <= 0) return false;
  return true;
}

// Each touch takes a frame of its own, so a tap lasts two.
void Rig::touch(TouchPhase phase, Point position) {
  engine.input.queue(phase, position);
  step();
}

void Rig::tap(Point position) {
  touch(TouchPhase::Began, position);
  touch(TouchPhase::Ended, position);
}

void Rig::swipe(Point from, Point to, Duration time) {
  // With 4 frames the finger moves at 1/4, 1/2 and 3/4 of the way, and the lift makes five steps
  // in all. At least one frame is assumed, which leaves only the press and the lift.
  const int frames = std::max(1, framesIn(time));
  touch(TouchPhase::Began, from);
  for (int frame = 1; frame < frames; ++frame)
    touch(TouchPhase::Moved, from + (to - from) * (static_cast<double>(frame) / frames));
  touch(TouchPhase::Ended, to);
}

Offscreen& Rig::display() { return offscreen ? *offscreen : offscreen.emplace(engine, typefaces); }

std::vector<std::string> Rig::texts() const {
  std::vector<std::string> seen;
  for (const Text& text : engine.stage.textsShown(engine.screen.visible())) seen.push_back(text.text());
  return seen;
}

Text Rig::findText(std::string_view wanted) const {
  // Stays a default `Text` if nothing matches; among several matches the last one listed wins.
  Text found;
  for (const Text& text : engine.stage.textsShown(engine.screen.visible()))
    if (text.text() == wanted) found = text;
  return found;
}

}  // namespace ossivar::playtest
