// A loaded sound file, released with its owner. Plays overlap.
#pragma once

#include <memory>
#include <string_view>

namespace ossivar {

class Engine;

class Sound {
 public:
  /// Silence.
  Sound() = default;
  /// A missing file is a fault that names it.
  Sound(Engine& engine, std::string_view file);

  void play() const;

 private:
  struct Loaded;
  std::shared_ptr<const Loaded> loaded;
};

}  // namespace ossivar
