// The engine without a window, on a clock that the caller steps, and a finger to work it with. Coordinates are
// content units. A test builds its subject on `engine`; the playtest driver starts the whole game on it.
#pragma once

#include "engine/engine.h"
#include "engine/platform/installed_typefaces.h"
#include "engine/platform/offscreen.h"
#include "playtest/rig/recording_device.h"

namespace ossivar::playtest {

/// A fresh folder that is removed with its owner.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path path;
};

struct RigOptions {
  Screen screen = {{540, 960}, {800, 1423}};
  int seed = 1;                          ///< Fixes all chance and the calendar.
  std::filesystem::path documents = {};  ///< Empty: a temporary folder.
  std::filesystem::path assets = {};     ///< Empty: the folder that this build baked.
  std::ostream* console = nullptr;       ///< Takes the game's console; without it, `device.console` does.
};

class Rig {
 public:
  explicit Rig(const RigOptions& options = {});
  ~Rig();

  void step() { engine.step(); }
  /// Steps until that much game time has passed.
  void wait(Duration time);
  /// Steps until the condition holds; false when `limit` passed first.
  bool waitUntil(const std::function<bool()>& condition, Duration limit = 120s);

  /// One touch event, and the step that delivers it.
  void touch(TouchPhase phase, Point position);
  void tap(Point position);
  /// A straight drag whose end comes `time` after its beginning, rounded up to a frame.
  void swipe(Point from, Point to, Duration time = 100ms);

  /// The texts a player can see now, back to front.
  std::vector<std::string> texts() const;
  /// The frontmost of them that reads so; a gone handle when there is none.
  Text findText(std::string_view wanted) const;
  bool shows(std::string_view wanted) const { return static_cast<bool>(findText(wanted)); }

  /// Draws the current frame to a PNG.
  void shot(const std::filesystem::path& file) { display().capture().save(file); }
  /// What frames are drawn on. There is no GL context until this is first called.
  Offscreen& display();

 private:
  std::optional<TemporaryFolder> temporaryDocuments;

 public:
  RecordingDevice device;
  InstalledTypefaces typefaces;
  Engine engine;
  std::vector<std::string> faults;  ///< The text of every fault so far.

 private:
  Scope scope;
  std::optional<Offscreen> offscreen;
};

}  // namespace ossivar::playtest
