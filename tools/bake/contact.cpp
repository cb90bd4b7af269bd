// Contact sheets, for judging many pictures at a glance.
#include <algorithm>
#include <cmath>

#include "picture.h"

namespace ossivar::bake {
namespace {

// In pixels.
constexpr int rowLength = 2000;
constexpr int gap = 10;
constexpr int labelHeight = 18;
// An estimate that stands in for measuring the text; it belongs with the font size of 12 set
// below.
constexpr int labelLetterWidth = 7;

// Drops the first folder. Without a "/", `find` gives npos, and npos + 1 wraps to 0, which keeps
// the whole path.
std::string labelOf(const Picture& picture) { return picture.path.substr(picture.path.find('/') + 1); }

}  // namespace

Bitmap contactSheet(const std::vector<Picture>& pictures, double zoom, const Workshop& workshop) {
  std::vector<Bitmap> bitmaps(pictures.size());
  inParallel(pictures.size(), workshop.threads,
             [&](std::size_t k) { bitmaps[k] = pictures[k].renderOrReuse(workshop); });

  std::vector<Rect> places;
  int x = gap, y = gap, right = 0, bottom = gap;
  for (const Picture& picture : pictures) {
    const auto zoomed = [&](int length) { return static_cast<int>(std::ceil(picture.factor.roundUp(length) * zoom)); };
    const int width = zoomed(picture.width), height = zoomed(picture.height);
    // `bottom` lies below the lowest label so far, so a new row clears all that is above it. A
    // picture wider than a row still gets a place, and widens the sheet.
    if (x + width > rowLength) {
      x = gap;
      y = bottom;
    }
    places.push_back({x, y, width, height});
    // A picture 40 wide with a label of 10 letters moves on by max(40, 70) + 10 = 80.
    x += std::max(width, static_cast<int>(labelOf(picture).size()) * labelLetterWidth) + gap;
    right = std::max(right, x);
    bottom = std::max(bottom, y + height + labelHeight + gap);
  }

  Bitmap sheet(right, bottom);
  const Pen pen = sheet.pen();
  cairo_set_source_rgb(pen.get(), 0.09, 0.07, 0.19);
  cairo_paint(pen.get());
  cairo_select_font_face(pen.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(pen.get(), 12);
  cairo_set_line_width(pen.get(), 1);
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    const Rect& place = places[k];
    sheet.draw(bitmaps[k], place);
    cairo_set_source_rgba(pen.get(), 1, 1, 1, 0.12);
    // The half pixel centres the line on the pixels just outside the picture, so it stays crisp
    // and covers nothing.
    cairo_rectangle(pen.get(), place.x - 0.5, place.y - 0.5, place.width + 1, place.height + 1);
    cairo_stroke(pen.get());
    cairo_set_source_rgb(pen.get(), 0.8, 0.78, 0.86);
    cairo_move_to(pen.get(), place.x, place.y + place.height + labelHeight - 3);
    cairo_show_text(pen.get(), labelOf(pictures[k]).c_str());
  }
  return sheet;
}

}  // namespace ossivar::bake
