#include "engine/platform/canvas_backing.h"

#include <algorithm>

#include "engine/platform/fills.h"

namespace ossivar {
namespace {

/// Pixels to the unit. Stamps are soft light, and gain nothing from more.
constexpr double greatestDensity = 1;

/// Multiplying an 8-bit pixel rounds it, so a dim one would stay for ever. Each time the picture has faded to this
/// share, it also loses one level, which takes dim pixels to nothing at about the right pace.
constexpr double fadePerLostLevel = 0.82;

Rect boxOf(const Stamp& stamp) { return Rect::centred({2 * stamp.radius, 2 * stamp.radius}, stamp.centre); }

}  // namespace

void CanvasBacking::update(const CanvasContent& canvas, const Rect& seen, double scale, Gpu& gpu,
                           PictureCache& pictures) {
  cover(seen, std::min(scale, greatestDensity));
  if (newestSerial != 0 && revision == canvas.revision) return;

  DrawList list(texture->area(), std::nullopt);
  fadeOrClear(list, canvas);
  const Transform toTexture{density, 0, 0, density, -region.left * density, -region.top * density};
  inked = boxOf(canvas.painted.front().stamp);
  for (const auto& [stamp, strength, serial] : canvas.painted) {
    inked = inked.joined(boxOf(stamp));
    if (serial > newestSerial)
      addFilledBox(list, pictures, toTexture, boxOf(stamp), stamp.radius,
                   {stamp.color, stamp.blend, stamp.effect, stamp.effectValue, strength});
  }
  gpu.drawInto(*texture, list);

  revision = canvas.revision;
  newestSerial = canvas.painted.back().serial;
  newestStrength = canvas.painted.back().strength;
}

void CanvasBacking::addTo(DrawList& list, const Transform& map, Color color, Blend blend) const {
  const Rect part = inked.within(region);
  if (part.isEmpty()) return;
  list.add(map, part, stretching(region, wholeTexture)(part), {Shader::Picture, texture, color, blend});
}

void CanvasBacking::cover(const Rect& seen, double scale) {
  constexpr double slack = 0.01;  // pixels, for rounding errors
  if (texture && scale == density && region.grown(slack / scale).within(seen) == seen) return;
  const auto pixels = [scale](double units) { return std::max(1, static_cast<int>(std::ceil(units * scale - slack))); };
  const int width = pixels(seen.width()), height = pixels(seen.height());
  if (!texture || texture->width != width || texture->height != height)
    texture = std::make_shared<Texture>(width, height);
  region = {seen.left, seen.top, seen.left + width / scale, seen.top + height / scale};
  density = scale;
  newestSerial = 0;
}

void CanvasBacking::fadeOrClear(DrawList& list, const CanvasContent& canvas) {
  const auto newest = std::ranges::find(canvas.painted, newestSerial, &CanvasContent::Painted::serial);
  if (newest == canvas.painted.end()) {
    list.background = transparent;
    return;
  }
  const double keep = newest->strength / newestStrength;
  if (keep >= 1) return;
  fadeSinceLoss *= keep;
  const bool losesLevel = fadeSinceLoss <= fadePerLostLevel;
  if (losesLevel) fadeSinceLoss = 1;
  list.fade(keep, losesLevel ? 1.0 / 255 : 0);
}

}  // namespace ossivar
