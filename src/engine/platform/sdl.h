// Owners for what SDL hands out.
#pragma once

#include <SDL.h>

#include <memory>

namespace ossivar {

template <auto release>
struct Releaser {
  void operator()(auto* thing) const { release(thing); }
};

/// A pointer from a C library, with the function that gives it back.
template <class Thing, auto release>
using Owned = std::unique_ptr<Thing, Releaser<release>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

/// Keeps one of SDL's subsystems running. It tests false when the subsystem would not start.
class Subsystem {
 public:
  explicit Subsystem(Uint32 flag) : flag(flag), running(SDL_InitSubSystem(flag) == 0) {}
  ~Subsystem() {
    if (running) SDL_QuitSubSystem(flag);
  }
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;

  explicit operator bool() const { return running; }

 private:
  Uint32 flag;
  bool running;
};

}  // namespace ossivar
