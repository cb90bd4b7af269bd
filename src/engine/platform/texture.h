// A GL texture of premultiplied pixels, top row first, sampled bilinearly. It is shared between its cache and the draw
// lists that use it, and must be released while its context is current.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/geometry.h"

struct SDL_Rect;
struct SDL_Surface;

namespace ossivar {

class Texture {
 public:
  /// Its pixels are undefined until they are written or drawn.
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Copies a picture in, premultiplying it on the way, with its top-left corner at that pixel.
  void write(SDL_Surface& picture, int x = 0, int y = 0) const;
  /// Copies rows of a picture that is already premultiplied and in its byte order, at their own place.
  void writeRows(const SDL_Surface& prepared, int firstRow, int rows) const;
  void bind() const { glBindTexture(GL_TEXTURE_2D, name); }
  /// Makes it what GL draws into.
  void bindAsTarget();

  Rect area() const { return {0, 0, static_cast<double>(width), static_cast<double>(height)}; }
  std::size_t bytes() const { return std::size_t{4} * width * height; }

  const int width, height;

 private:
  GLenum format;
  GLuint name = 0, framebuffer = 0;
};

using SharedTexture = std::shared_ptr<Texture>;

/// Whether textures take their pixels with blue before red. A GL context must be current.
bool texturesTakeBlueFirst();

/// The smallest rectangle around all that is not transparent; the whole of a picture without 8 bits of alpha.
SDL_Rect inkOf(const SDL_Surface& picture);

/// Whether a picture's pixels are red first, of three or four bytes, as nearly all files decode and as
/// `premultiplyRow` takes them.
bool isRedFirst(const SDL_Surface& picture);
/// Makes one row of such pixels premultiplied pixels of four bytes, blue first if asked. `to` may be the row itself
/// when its pixels have four bytes.
void premultiplyRow(const std::uint8_t* from, int bytesPerPixel, std::span<std::uint8_t> to, bool blueFirst);

}  // namespace ossivar
