/*
 * Turns SDL pictures into premultiplied GL textures. A texture settles its byte order when it is
 * built, from what the current context offers, and `write` brings each row into that order through
 * `premultiplyRow`. `writeRows` converts nothing, so its rows must have been prepared beforehand
 * in the order that `texturesTakeBlueFirst` tells. Both leave the texture bound.
 */
#include "engine/platform/texture.h"

#include <GLES2/gl2ext.h>

#include <cstring>
#include <span>
#include <vector>

#include "engine/fault.h"
#include "engine/platform/sdl.h"

namespace ossivar {
namespace {

/// Software renderers have their fast paths for blue-first pixels.
GLenum bestFormat() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") ? GL_BGRA_EXT : GL_RGBA;
}

/// Null when the picture is already as `premultiplyRow` takes it.
Surface redFirstCopy(SDL_Surface& picture) {
  if (isRedFirst(picture)) return nullptr;
  Surface copy(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
  if (!copy) throw Fault(std::string("cannot convert a picture: ") + SDL_GetError());
  return copy;
}

}  // namespace

Texture::Texture(int width, int height) : width(width), height(height), format(bestFormat()) {
  glGenTextures(1, &name);
  bind();
  // The default minifying filter reads mipmaps; with none here, the texture would be incomplete
  // and sample as black.
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
    glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
  // GL ES 2 samples sizes that are not powers of two only with clamped edges.
  for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
}

Texture::~Texture() {
  // GL ignores the name 0, so a texture that was never a target needs no check.
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &name);
}

// Row by row, since a converted copy of a whole sheet would be the peak of the game's memory.
void Texture::write(SDL_Surface& picture, int x, int y) const {
  const Surface copy = redFirstCopy(picture);
  const SDL_Surface& source = copy ? *copy : picture;
  std::vector<Uint8> converted(std::size_t{4} * source.w);
  bind();
  for (int row = 0; row < source.h; ++row) {
    premultiplyRow(static_cast<const Uint8*>(source.pixels) + row * source.pitch, source.format->BytesPerPixel,
                   converted, format != GL_RGBA);
    // GL has copied the row when this returns, so one buffer serves them all.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + row, source.w, 1, format, GL_UNSIGNED_BYTE, converted.data());
  }
}

void Texture::writeRows(const SDL_Surface& prepared, int firstRow, int rows) const {
  bind();
  const auto* first =
      static_cast<const Uint8*>(prepared.pixels) + static_cast<std::ptrdiff_t>(firstRow) * prepared.pitch;
  // GL ES 2 cannot skip padding between rows, so for several rows the pitch must be exactly four
  // times the width.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, prepared.w, rows, format, GL_UNSIGNED_BYTE, first);
}

void Texture::bindAsTarget() {
  if (!framebuffer) glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
}

bool texturesTakeBlueFirst() { return bestFormat() != GL_RGBA; }

bool isRedFirst(const SDL_Surface& picture) {
  const Uint32 format = picture.format->format;
  return format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32;
}

void premultiplyRow(const std::uint8_t* from, int bytesPerPixel, std::span<std::uint8_t> to, bool blueFirst) {
  const int red = blueFirst ? 2 : 0, blue = 2 - red;
  for (std::size_t at = 0; at < to.size(); at += 4, from += bytesPerPixel) {
    // All are read before any is written, since `to` may be `from`.
    const unsigned alpha = bytesPerPixel == 4 ? from[3] : 255;
    const std::uint8_t r = from[0], g = from[1], b = from[2];
    // Rounds down: 200 at alpha 128 is 25600 / 255, stored as 100. At alpha 255 a colour keeps its
    // value.
    to[at + red] = static_cast<std::uint8_t>(r * alpha / 255);
    to[at + 1] = static_cast<std::uint8_t>(g * alpha / 255);
    to[at + blue] = static_cast<std::uint8_t>(b * alpha / 255);
    to[at + 3] = static_cast<std::uint8_t>(alpha);
  }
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
    // An empty rectangle adds nothing to a union, so blank rows do not stretch the result, and a
    // picture without ink gives 0 by 0.
    SDL_UnionRect(&ink, &line, &ink);
  }
  return ink;
}

}  // namespace ossivar
