#include "engine/platform/texture.h"

#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/fault.h"
#include "engine/platform/sdl.h"

namespace ossivar {
namespace {

/// Software renderers have their fast paths for blue-first pixels.
GLenum bestFormat() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") ? GL_BGRA_EXT : GL_RGBA;
}

Surface converted(SDL_Surface& picture, Uint32 format) {
  Surface result(SDL_ConvertSurfaceFormat(&picture, format, 0));
  if (!result) throw Fault(std::string("cannot convert a picture: ") + SDL_GetError());
  return result;
}

}  // namespace

Texture::Texture(int width, int height) : width(width), height(height), format(bestFormat()) {
  glGenTextures(1, &name);
  bind();
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
    glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
  for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
}

Texture::~Texture() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &name);
}

void Texture::write(SDL_Surface& picture, int x, int y) const {
  constexpr Uint32 working = SDL_PIXELFORMAT_ARGB8888;  // the only one that SDL premultiplies
  Surface pixels = converted(picture, working);
  if (picture.format->Amask || picture.format->palette)
    SDL_PremultiplyAlpha(pixels->w, pixels->h, working, pixels->pixels, pixels->pitch, working, pixels->pixels,
                         pixels->pitch);
  const Uint32 wanted = format == GL_RGBA ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32;
  if (wanted != working) pixels = converted(*pixels, wanted);
  bind();
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels->w, pixels->h, format, GL_UNSIGNED_BYTE, pixels->pixels);
}

void Texture::bindAsTarget() {
  if (!framebuffer) glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
}

SDL_Rect inkOf(const SDL_Surface& picture) {
  const Uint32 alpha = picture.format->Amask;
  if (!alpha || picture.format->BytesPerPixel != sizeof(Uint32)) return {0, 0, picture.w, picture.h};
  SDL_Rect ink{};
  for (int y = 0; y < picture.h; ++y) {
    const auto* row = static_cast<const Uint32*>(picture.pixels) + y * picture.pitch / 4;
    int left = 0, right = picture.w;
    while (left < right && !(row[left] & alpha)) ++left;
    while (left < right && !(row[right - 1] & alpha)) --right;
    const SDL_Rect line{left, y, right - left, 1};
    SDL_UnionRect(&ink, &line, &ink);
  }
  return ink;
}

}  // namespace ossivar
