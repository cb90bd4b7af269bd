// Draws an engine's frames into memory, at its screen's size, with no display: for screenshots, tests and benchmarks.
// The engine and the typefaces must outlive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace ossivar {

class Engine;
class InstalledTypefaces;

/// A drawn frame, top row first.
struct Snapshot {
  struct Pixel {
    std::uint8_t r, g, b, a;
    bool operator==(const Pixel&) const = default;
  };

  const Pixel& at(int x, int y) const { return pixels.at(y * width + x); }
  /// As a PNG. Failing to is a fault.
  void save(const std::filesystem::path& file) const;

  int width = 0, height = 0;
  std::vector<Pixel> pixels;
};

class Offscreen {
 public:
  Offscreen(const Engine& engine, InstalledTypefaces& typefaces);
  ~Offscreen();

  /// Draws the current frame, and waits until the renderer has finished it.
  void draw();
  /// Draws the current frame and reads it back.
  Snapshot capture();

  /// Of the last frame.
  int drawCalls() const;
  std::size_t textureBytes() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace ossivar
