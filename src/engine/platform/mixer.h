// Plays sound files over each other. Without a sound device it stays silent, and decodes nothing.
#pragma once

#include <SDL_mixer.h>

#include <cstdio>
#include <map>
#include <vector>

#include "engine/platform/sdl.h"

namespace ossivar {

struct Asset;

/// Holds back what the libraries write to the standard error while it lives. Looking for a sound device on a machine
/// that has none makes them complain at length about a lack that is normal there, so their words are shown only if a
/// device was found after all.
class HeldBackErrors {
 public:
  HeldBackErrors();
  ~HeldBackErrors() { end(true); }
  HeldBackErrors(const HeldBackErrors&) = delete;
  HeldBackErrors& operator=(const HeldBackErrors&) = delete;

  /// Gives the standard error back, with what was written to it meanwhile or without. Later calls do nothing.
  void end(bool show);

 private:
  int saved = -1;             ///< The standard error's own descriptor.
  std::FILE* held = nullptr;  ///< Where its words went meanwhile.
};

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// False when the file cannot be decoded; it then plays as silence.
  bool load(const Asset& sound);
  /// A cascade asks for one sound many times over. Copies that would start together are played as one, and beyond a few
  /// the oldest makes way.
  void play(const Asset& sound);
  void release(const Asset& sound);

 private:
  struct Loaded {
    Owned<Mix_Chunk, Mix_FreeChunk> chunk;
    int users = 0;
    std::vector<int> channels;  ///< Where its copies were started, oldest first.
    Uint64 lastStarted = 0;     ///< Milliseconds of SDL's clock.
  };

  static std::vector<int> liveChannels(const Loaded& loaded);
  void dropUnused();

  HeldBackErrors seeking;  ///< First, so that it covers the search for a device.
  Subsystem audio{SDL_INIT_AUDIO};
  bool open = false;
  std::map<const Asset*, Loaded> sounds;
};

}  // namespace ossivar
