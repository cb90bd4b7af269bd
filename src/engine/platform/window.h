// The game's window on the desktop, and the loop that runs an engine in it. The left mouse button and the first real
// touch are the finger. The game keeps the shape it was started with: a resized window shows it letterboxed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace ossivar {

class Engine;
class InstalledTypefaces;

class Window {
 public:
  /// Without a size, a 9:16 window that fits the desktop. Throws `std::runtime_error`, with a line for the player,
  /// where there is no display or no GL.
  Window(const std::string& title, std::optional<Size> size);
  ~Window();

  Size pixels() const;
  /// Steps and draws the engine until the player closes the window, raising the system events on the way.
  void run(Engine& engine, InstalledTypefaces& typefaces);
  std::size_t textureBytes() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace ossivar
