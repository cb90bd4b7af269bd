// One running game's engine: its clock, display tree, finger, chance and scenes. It knows nothing of windows. Whoever
// owns it calls `step()` sixty times per second of game time, and may hand `stage` to a renderer in between.
#pragma once

#include <filesystem>

#include "engine/alerts.h"
#include "engine/assets.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scope.h"
#include "engine/stage.h"

namespace ossivar {

/// The content area, letterboxed and centred on the screen that the game was started on.
struct Screen {
  /// Device pixels per content unit.
  double scale() const { return std::fmin(pixels.width / content.width, pixels.height / content.height); }
  /// What the screen shows, in content coordinates: the content area and its letterbox margins.
  Rect visible() const {
    return Rect::centred({pixels.width / scale(), pixels.height / scale()}, {content.width / 2, content.height / 2});
  }

  Size pixels;
  Size content;
  double doubleResolutionScale = 1.3;  ///< From this scale on, "@2x" pictures are drawn.
};

/// How much is alive, for finding leaks.
struct LiveCounts {
  int nodes = 0, timers = 0, transitions = 0, listeners = 0, particles = 0, bodies = 0;
  bool operator==(const LiveCounts&) const = default;
};

class Engine {
 public:
  struct Setup {
    Screen screen;
    std::filesystem::path assets;
    std::filesystem::path documents;  ///< Where the game keeps its own files.
  };

  /// The device and the typefaces must outlive the engine.
  Engine(Setup setup, Device& device, Typefaces& typefaces);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Advances the game by one frame.
  void step();

  Duration now() const { return loop.now(); }
  std::int64_t calendarSeconds() const { return device.calendarSeconds(now()); }
  /// Real time since launch, for the log; the game itself runs on `now()`.
  Duration uptime() const { return device.uptime(now()); }
  LiveCounts liveCounts() const;

  const Screen screen;
  const std::filesystem::path documents;
  Device& device;
  Assets assets;
  Random random;
  Loop loop;
  Stage stage;
  ParticleSystem particles;
  Input input;
  Physics physics;
  Alerts alerts;
  SceneManager scenes;
};

}  // namespace ossivar
