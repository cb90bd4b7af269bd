// Letters as white pictures, packed into a few textures. They are rasterised somewhat larger than they are shown, at
// one of a short ladder of sizes: sampled down they are as sharp as the device allows at any position, and a text that
// grows or shrinks neither jitters nor fills the cache.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <tuple>
#include <vector>

#include "engine/platform/installed_typefaces.h"
#include "engine/platform/sdl.h"
#include "engine/platform/texture.h"

namespace ossivar {

class GlyphCache {
 public:
  enum class Layer { Rim, Face };

  struct Glyph {
    SharedTexture page;  ///< Null for a letter that leaves no ink.
    Rect uv;
    Rect box;  ///< In ems from the pen.
  };

  explicit GlyphCache(InstalledTypefaces& typefaces) : typefaces(typefaces) {}

  /// The size to ask for when an em is shown that many pixels high.
  static int rasterSize(double emPixels);
  /// Valid until the next call.
  const Glyph& glyph(Typeface typeface, int size, Layer layer, char32_t letter);

  std::size_t bytes() const;

 private:
  Glyph rasterise(Typeface typeface, int size, Layer layer, char32_t letter);
  TTF_Font& font(Typeface typeface, int size, int rimWidth);
  /// Finds room on the last page, or starts another.
  SDL_Point reserve(int width, int height);

  InstalledTypefaces& typefaces;
  std::map<Typeface, Owned<TTF_Font, TTF_CloseFont>> fonts;
  std::map<std::tuple<Typeface, int, Layer, char32_t>, Glyph> glyphs;
  std::vector<SharedTexture> pages;
  SDL_Point cursor{};  ///< Pages fill in shelves, left to right.
  int shelfHeight = 0;
};

}  // namespace ossivar
