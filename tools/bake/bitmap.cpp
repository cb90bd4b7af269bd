/*
 * Wraps cairo image surfaces, librsvg and GdkPixbuf into one type of picture. New surfaces pass
 * through the adopting constructor, which turns cairo's error surfaces into exceptions. Drawing
 * goes through a `Pen`, while cutting, measuring, comparing and saving walk the raw pixels that
 * `row` exposes.
 */
#include "bitmap.h"

#include <librsvg/rsvg.h>

#include <algorithm>

namespace ossivar::bake {
namespace {

template <typename Object>
using Owned = std::unique_ptr<Object, decltype(&g_object_unref)>;

// Takes over the error: the message is copied out before the error is freed. Null means success.
void throwIfSet(GError* error) {
  if (!error) return;
  const std::string message = g_strchomp(error->message);
  g_error_free(error);
  throw std::runtime_error(message);
}

}  // namespace

Bitmap::Bitmap(cairo_surface_t* adopted) : surface(adopted, cairo_surface_destroy) {
  if (const auto status = cairo_surface_status(adopted)) throw std::runtime_error(cairo_status_to_string(status));
}

Bitmap::Bitmap(int width, int height) : Bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Bitmap Bitmap::load(const fs::path& png) {
  return blaming(png, [&] { return Bitmap(cairo_image_surface_create_from_png(png.c_str())); });
}

// Stepping by `width()` works because a cairo image with 32-bit pixels has a stride of exactly 4 *
// width bytes. `row(height())` is the end pointer that `operator==` needs.
std::uint32_t* Bitmap::row(int y) const {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get())) + y * width();
}

void Bitmap::drawSvg(const std::string& svg, double width, double height) {
  GError* error = nullptr;
  const Owned<RsvgHandle> document(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
  throwIfSet(error);
  const Pen context = pen();
  cairo_rectangle(context.get(), 0, 0, width, height);
  cairo_clip(context.get());
  const RsvgRectangle viewport{0, 0, width, height};
  rsvg_handle_render_document(document.get(), context.get(), &viewport, &error);
  throwIfSet(error);
}

void Bitmap::draw(const Bitmap& other, Rect place) {
  const Pen context = pen();
  // The rectangle is laid down before the transform, so it stays in target pixels while the source
  // is moved and scaled into it.
  cairo_rectangle(context.get(), place.x, place.y, place.width, place.height);
  cairo_translate(context.get(), place.x, place.y);
  cairo_scale(context.get(), 1.0 * place.width / other.width(), 1.0 * place.height / other.height());
  cairo_set_source_surface(context.get(), other.surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_BEST);
  // Without padding, the filter would blend the picture's borders with transparency.
  cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
  cairo_fill(context.get());
}

Bitmap Bitmap::scaled(int width, int height) const {
  Bitmap result(width, height);
  result.draw(*this, {0, 0, width, height});
  return result;
}

Bitmap Bitmap::cut(Rect area) const {
  Bitmap result(area.width, area.height);
  const int lastX = width() - 1, lastY = height() - 1;
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* from = row(std::clamp(area.y + y, 0, lastY));
    std::uint32_t* to = result.row(y);
    // In a picture 10 wide, an area from x = -2 with width 5 reads columns 0, 0, 0, 1, 2.
    for (int x = 0; x < area.width; ++x) to[x] = from[std::clamp(area.x + x, 0, lastX)];
  }
  // Cairo must be told of pixels that were written without it.
  cairo_surface_mark_dirty(result.surface.get());
  return result;
}

Rect Bitmap::inkBounds() const {
  const int columns = width();
  // `right` and `bottom` are exclusive, so a `right` of 0 can only mean that no ink was found. A
  // single pixel at (3, 5) gives {3, 5, 1, 1}.
  int left = columns, top = height(), right = 0, bottom = 0;
  for (int y = 0; y < height(); ++y) {
    const std::uint32_t* pixels = row(y);
    for (int x = 0; x < columns; ++x) {
      if (pixels[x] >> 24 == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  return right == 0 ? Rect{} : Rect{left, top, right - left, bottom - top};
}

bool Bitmap::operator==(const Bitmap& other) const {
  return width() == other.width() && std::equal(row(0), row(height()), other.row(0), other.row(other.height()));
}

void Bitmap::save(const fs::path& file, Format format) const {
  const bool png = format == Format::Png;
  const int columns = width();
  const Owned<GdkPixbuf> image(gdk_pixbuf_new(GDK_COLORSPACE_RGB, png, 8, columns, height()), g_object_unref);
  for (int y = 0; y < height(); ++y) {
    const std::uint32_t* from = row(y);
    guchar* to = gdk_pixbuf_get_pixels(image.get()) + y * gdk_pixbuf_get_rowstride(image.get());
    for (int x = 0; x < columns; ++x) {
      // GdkPixbuf wants colours that are not premultiplied, so for PNG they are divided by alpha,
      // with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. For JPEG the divisor 255
      // leaves them as they are.
      const std::uint32_t alpha = png ? from[x] >> 24 : 255;
      for (const int shift : {16, 8, 0})
        *to++ = alpha == 0 ? 0 : std::min(255U, ((from[x] >> shift & 255) * 255 + alpha / 2) / alpha);
      if (png) *to++ = alpha;
    }
  }
  GError* error = nullptr;
  if (png)
    gdk_pixbuf_save(image.get(), file.c_str(), "png", &error, "compression", "3", nullptr);
  else
    gdk_pixbuf_save(image.get(), file.c_str(), "jpeg", &error, "quality", "93", nullptr);
  throwIfSet(error);
}

}  // namespace ossivar::bake
