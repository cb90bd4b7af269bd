// Pixels in memory, with premultiplied alpha: drawn from SVG, scaled, cut, and saved. Copies share their pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "support.h"

namespace ossivar::bake {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class Format { Png, Jpeg };

using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

class Bitmap {
 public:
  Bitmap() = default;
  /// Transparent.
  Bitmap(int width, int height);
  static Bitmap load(const fs::path& png);

  int width() const { return cairo_image_surface_get_width(surface.get()); }
  int height() const { return cairo_image_surface_get_height(surface.get()); }
  Pen pen() { return {cairo_create(surface.get()), cairo_destroy}; }

  /// Draws an SVG document over the given width and height from the top-left corner.
  void drawSvg(const std::string& svg, double width, double height);
  /// Draws `other`, scaled with a sharp filter to fill `place`.
  void draw(const Bitmap& other, Rect place);
  Bitmap scaled(int width, int height) const;
  /// Where `area` reaches past an edge, the edge's pixels are repeated.
  Bitmap cut(Rect area) const;

  /// The smallest rectangle around all that is not transparent; empty if there is nothing.
  Rect inkBounds() const;
  bool operator==(const Bitmap& other) const;

  /// JPEG shows the picture over black.
  void save(const fs::path& file, Format format) const;

 private:
  explicit Bitmap(cairo_surface_t* adopted);
  std::uint32_t* row(int y) const;

  std::shared_ptr<cairo_surface_t> surface;
};

}  // namespace ossivar::bake
