// Packs a sheet. Every rectangle starts on a whole pixel of both images, and the images' sizes are in the exact ratio
// of the factor, so one descriptor serves both.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "picture.h"

namespace ossivar::bake {
namespace {

// In pixels of the double-resolution image.
constexpr int gap = 15;
constexpr int sizeStep = 20;

/// The pixels that one or more frames show.
struct Stored {
  Bitmap whole;  ///< Untrimmed, at double resolution.
  Rect kept;     ///< What trimming leaves of it, in units.
  int x = 0, y = 0;
};

struct Size {
  int width = 0, height = 0;
};

int roundUp(int length, int step) { return (length + step - 1) / step * step; }

Rect trim(const Bitmap& bitmap, Factor factor) {
  const Rect ink = bitmap.inkBounds();
  const int left = ink.x / factor.pixels * factor.units, top = ink.y / factor.pixels * factor.units;
  const auto end = [&](int pixel) { return factor.toUnits(roundUp(std::max(pixel, 1), factor.pixels)); };
  return {left, top, end(ink.x + ink.width) - left, end(ink.y + ink.height) - top};
}

/// Places the pictures on shelves, tallest first, to make a roughly square sheet. Returns its size in units.
Size pack(std::vector<Stored>& pictures, Factor factor) {
  const int margin = factor.toUnits(gap);
  std::vector<Stored*> order;
  int area = 0;
  for (Stored& picture : pictures) {
    order.push_back(&picture);
    area += (picture.kept.width + margin) * (picture.kept.height + margin);
  }
  std::ranges::stable_sort(order, std::greater(), [](const Stored* picture) { return picture->kept.height; });

  const double shelfLength = 1.1 * std::sqrt(area);
  Size size{margin, margin};
  int x = margin, y = margin;
  for (Stored* picture : order) {
    if (x + picture->kept.width > shelfLength) {
      x = margin;
      y = size.height;
    }
    picture->x = x;
    picture->y = y;
    x += picture->kept.width + margin;
    size = {std::max(size.width, x), std::max(size.height, y + picture->kept.height + margin)};
  }
  const int step = factor.toUnits(std::lcm(sizeStep, factor.pixels));
  return {roundUp(size.width, step), roundUp(size.height, step)};
}

/// The sheet's image at the given `resolution`.
Bitmap compose(const std::vector<Stored>& pictures, Size size, Factor factor, Factor resolution) {
  const auto pixels = [&](int length) { return resolution.toPixels(length); };
  Bitmap image(pixels(size.width), pixels(size.height));
  for (const Stored& picture : pictures) {
    const Bitmap whole = picture.whole.scaled(pixels(factor.toUnits(picture.whole.width())),
                                              pixels(factor.toUnits(picture.whole.height())));
    // One more pixel all round keeps texture filtering from opening seams between pieces that should join.
    const Rect& kept = picture.kept;
    const Bitmap piece =
        whole.cut({pixels(kept.x) - 1, pixels(kept.y) - 1, pixels(kept.width) + 2, pixels(kept.height) + 2});
    image.draw(piece, {pixels(picture.x) - 1, pixels(picture.y) - 1, piece.width(), piece.height()});
  }
  return image;
}

/// What is kept may reach past the frame's box, since the canvas was rounded up.
Size shownSize(const Picture& frame, const Rect& kept) {
  return {std::min(kept.width, frame.width - kept.x), std::min(kept.height, frame.height - kept.y)};
}

Bitmap closeUp(const Picture& frame, const Stored& stored) {
  const auto pixels = [&](int length) { return frame.factor.toPixels(length); };
  const Size size = shownSize(frame, stored.kept);
  return stored.whole.cut({pixels(stored.kept.x), pixels(stored.kept.y), pixels(size.width), pixels(size.height)});
}

nlohmann::ordered_json describe(const Picture& frame, const Stored& stored) {
  const auto [width, height] = shownSize(frame, stored.kept);
  nlohmann::ordered_json record{
      {"name", frame.name}, {"x", stored.x}, {"y", stored.y}, {"width", width}, {"height", height}};
  if (width != frame.width || height != frame.height) {
    record["sourceX"] = stored.kept.x;
    record["sourceY"] = stored.kept.y;
    record["sourceWidth"] = frame.width;
    record["sourceHeight"] = frame.height;
  }
  return record;
}

class SheetJob : public Job {
 public:
  explicit SheetJob(Sheet sheet) : Job("sprites/" + sheet.name + ".png"), sheet(std::move(sheet)) {}

  std::string recipe() const override {
    std::string text;
    for (const Picture& frame : sheet.frames)
      text += frame.name + (frame.closeUp ? " close up " : " ") + frame.recipe();
    return text;
  }

  void make(const fs::path& folder, const Workshop& workshop) const override {
    const auto& frames = sheet.frames;
    const Factor factor = frames.front().factor;
    std::vector<Bitmap> bitmaps(frames.size());
    inParallel(frames.size(), workshop.threads, [&](std::size_t k) { bitmaps[k] = frames[k].renderOrReuse(workshop); });

    std::vector<Stored> stored;
    const auto find = [&](const Bitmap& bitmap) { return std::ranges::find(stored, bitmap, &Stored::whole); };
    for (const Bitmap& bitmap : bitmaps)
      if (find(bitmap) == stored.end()) stored.push_back({bitmap, trim(bitmap, factor)});
    const Size size = pack(stored, factor);

    nlohmann::ordered_json descriptor{{"sheetContentWidth", size.width}, {"sheetContentHeight", size.height}};
    for (std::size_t k = 0; k < frames.size(); ++k) {
      descriptor["frames"].push_back(describe(frames[k], *find(bitmaps[k])));
      if (!frames[k].closeUp) continue;
      const std::string file = sheet.name + '-' + frames[k].name + ".png";
      descriptor["frames"].back()["closeUp"] = asset.parent_path() / file;
      closeUp(frames[k], *find(bitmaps[k])).save(folder / file, Format::Png);
    }
    writeFile(folder / (sheet.name + ".json"), descriptor.dump(1));
    compose(stored, size, factor, {1, 1}).save(folder / (sheet.name + ".png"), Format::Png);
    compose(stored, size, factor, factor).save(folder / (sheet.name + "@2x.png"), Format::Png);
  }

 private:
  Sheet sheet;
};

}  // namespace

std::unique_ptr<Job> sheetJob(Sheet sheet) { return std::make_unique<SheetJob>(std::move(sheet)); }

}  // namespace ossivar::bake
