/*
 * Creates an SDL window together with its OpenGL ES 2 context, or throws when either cannot be
 * had.
 */
#include "engine/platform/gl_surface.h"

#include <stdexcept>
#include <string>

namespace ossivar {

GlSurface::GlSurface(const char* title, Size size, Uint32 flags) {
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  handle.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                                static_cast<int>(size.height), flags | SDL_WINDOW_OPENGL));
  if (handle) context.reset(SDL_GL_CreateContext(window()));
  // A failed window skips the context, so this one test covers both failures.
  if (!context) throw std::runtime_error(std::string("cannot draw with OpenGL ES 2: ") + SDL_GetError());
}

Size GlSurface::pixels() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window(), &width, &height);
  return {width, height};
}

}  // namespace ossivar
