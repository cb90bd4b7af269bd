/*
 * Rasterises glyphs with SDL_ttf when they are first asked for and remembers where each one went.
 * A miss renders the letter, cuts the picture down to its ink, reserves a place on the last page
 * and writes it there. Pages and glyph entries change together: when a fourth page would be
 * needed, the first is dropped with its entries, and those letters are rasterised anew if asked
 * for again.
 */
#include "engine/platform/glyph_cache.h"

#include <algorithm>
#include <utility>

#include "engine/fault.h"

namespace ossivar {
namespace {

constexpr int pageSide = 1024;
constexpr std::size_t mostPages = 3;
constexpr int margin = 1;  ///< Clear pixels around a glyph, so that sampling never reads its neighbour.
constexpr double rimShare = 0.06;

constexpr double oversampling = 1.6;
constexpr double oversampledUpTo = 96;  ///< Larger letters are sharp enough pixel for pixel.
constexpr double smallestRaster = 8, largestRaster = 256;
constexpr double sizesPerOctave = 4;

Surface cutWithMargin(SDL_Surface& surface, const SDL_Rect& ink) {
  Surface cut(SDL_CreateRGBSurfaceWithFormat(0, ink.w + 2 * margin, ink.h + 2 * margin, 32, surface.format->format));
  if (!cut) throw Fault(std::string("cannot draw a letter: ") + SDL_GetError());
  SDL_Rect place{margin, margin, ink.w, ink.h};
  SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(&surface, &ink, cut.get(), &place);
  return cut;
}

/// A glyph's quad ends half-way across its margin, at the centres of the outermost pixels.
Rect quadAround(int x, int y, const SDL_Rect& ink, double unit) {
  constexpr double reach = margin / 2.0;
  return {(x - reach) / unit, (y - reach) / unit, (x + ink.w + reach) / unit, (y + ink.h + reach) / unit};
}

}  // namespace

int GlyphCache::rasterSize(double emPixels) {
  // Up to 60 pixels an em is enlarged 1.6 times, from there to 96 it is drawn at 96, and beyond
  // that at its own size.
  const double wanted = std::min(emPixels * oversampling, std::max(emPixels, oversampledUpTo));
  // Rounds up to a quarter of an octave: 21 pixels want 33.6, which gives rung 21 and size 38.
  const double rung = std::ceil(std::log2(std::clamp(wanted, smallestRaster, largestRaster)) * sizesPerOctave);
  return static_cast<int>(std::lround(std::exp2(rung / sizesPerOctave)));
}

const GlyphCache::Glyph& GlyphCache::glyph(Typeface typeface, int size, Layer layer, char32_t letter) {
  const std::tuple key{typeface, size, layer, letter};
  if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;
  Glyph made = rasterise(typeface, size, layer, letter);
  return glyphs[key] = std::move(made);
}

std::size_t GlyphCache::bytes() const { return pages.empty() ? 0 : pages.size() * pages.front()->bytes(); }

GlyphCache::Glyph GlyphCache::rasterise(Typeface typeface, int size, Layer layer, char32_t letter) {
  // font() hands out one shared object per typeface, so the plain metrics are read before the
  // rim's outline is set on it below.
  TTF_Font& plain = font(typeface, size, 0);
  int inkLeft = 0, inkTop = 0;
  TTF_GlyphMetrics32(&plain, letter, &inkLeft, nullptr, nullptr, &inkTop, nullptr);
  const int rimWidth = layer == Layer::Rim ? std::max(1, static_cast<int>(std::lround(size * rimShare))) : 0;
  const SDL_Point pen{std::max(0, -inkLeft) + rimWidth, std::max(TTF_FontAscent(&plain), inkTop) + rimWidth};

  const Surface drawn(TTF_RenderGlyph32_Blended(&font(typeface, size, rimWidth), letter, {255, 255, 255, 255}));
  const SDL_Rect ink = drawn ? inkOf(*drawn) : SDL_Rect{};
  // The empty glyph is cached like any other, so a space is not rendered again at each request.
  if (SDL_RectEmpty(&ink)) return {};

  const Surface cut = cutWithMargin(*drawn, ink);
  // This may start a new page, so pages.back() is the right one only afterwards.
  const SDL_Point place = reserve(cut->w, cut->h);
  pages.back()->write(*cut, place.x, place.y);
  return {pages.back(), quadAround(place.x + margin, place.y + margin, ink, pageSide),
          quadAround(ink.x - pen.x, ink.y - pen.y, ink, size)};
}

TTF_Font& GlyphCache::font(Typeface typeface, int size, int rimWidth) {
  auto& opened = fonts[typeface];
  if (!opened) {
    opened.reset(TTF_OpenFont(typefaces.file(typeface).c_str(), size));
    if (!opened) throw Fault("cannot open " + typefaces.file(typeface));
    TTF_SetFontHinting(opened.get(), TTF_HINTING_NONE);
  }
  // The shared font keeps the outline and size of the last call, so both are set each time.
  TTF_SetFontOutline(opened.get(), rimWidth);
  TTF_SetFontSize(opened.get(), size);
  return *opened;
}

SDL_Point GlyphCache::reserve(int width, int height) {
  // A full shelf is closed at the height of its tallest glyph: one at 40 that is 30 high puts the
  // next at 70.
  if (cursor.x + width > pageSide) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
  if (pages.empty() || cursor.y + height > pageSide) {
    if (pages.size() == mostPages) {
      // The frame under way keeps the old page alive for the letters it has already placed.
      std::erase_if(glyphs, [this](const auto& entry) { return entry.second.page == pages.front(); });
      pages.erase(pages.begin());
    }
    pages.push_back(std::make_shared<Texture>(pageSide, pageSide));
    cursor = {};
    shelfHeight = 0;
  }
  shelfHeight = std::max(shelfHeight, height);
  return {std::exchange(cursor.x, cursor.x + width), cursor.y};
}

}  // namespace ossivar
