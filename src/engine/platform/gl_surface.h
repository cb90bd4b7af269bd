// An SDL window with an OpenGL ES 2 context, on the display or in memory.
#pragma once

#include "engine/geometry.h"
#include "engine/platform/sdl.h"

namespace ossivar {

class GlSurface {
 public:
  /// SDL's video must be running. Throws `std::runtime_error`, with a line for the player, where there is no GL.
  GlSurface(const char* title, Size size, Uint32 flags);

  void makeCurrent() const { SDL_GL_MakeCurrent(window(), context.get()); }
  SDL_Window* window() const { return handle.get(); }
  /// On a high-density display there are more of these than the window's size says.
  Size pixels() const;

 private:
  Owned<SDL_Window, SDL_DestroyWindow> handle;
  Owned<void, SDL_GL_DeleteContext> context;
};

}  // namespace ossivar
