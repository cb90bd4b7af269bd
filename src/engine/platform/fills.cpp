#include "engine/platform/fills.h"

#include <algorithm>

#include "engine/platform/picture_cache.h"

namespace ossivar {
namespace {

/// From this many pixels on, it pays to keep a shape's inside away from the shader that smooths its edge.
constexpr double largeInside = 80 * 80;

Paint painted(Paint paint, const Fill& fill) {
  paint.color = fill.color;
  paint.blend = fill.blend;
  paint.strength = fill.strength;
  return paint;
}

Paint solid(const Fill& fill) { return painted({.opaque = fill.strength >= 1}, fill); }

/// With a line width of 0, the whole box; else only the line.
void addSmoothBox(DrawList& list, const Transform& map, const Rect& box, double cornerRadius, double lineWidth,
                  const Fill& fill) {
  // From here on, the unit is a pixel and the origin is the box's centre.
  const double scale = magnification(map);
  const Transform toList = map * Transform{1 / scale, 0, 0, 1 / scale, box.centre().x, box.centre().y};
  const Rect edge = Rect::centred({box.width() * scale, box.height() * scale});
  const double radius = std::min({cornerRadius * scale, edge.right, edge.bottom}), reach = lineWidth * scale / 2;

  Paint paint = painted({Shader::RoundedBox}, fill);
  paint.frame = {static_cast<float>(edge.right), static_cast<float>(edge.bottom), static_cast<float>(radius),
                 static_cast<float>(reach)};
  const Rect outer = edge.grown(reach + 1);
  const Rect inner = edge.grown(-(reach + 1 + radius * (1 - std::numbers::sqrt2 / 2)));
  if (!isUpright(map) || inner.isEmpty() || inner.width() * inner.height() < largeInside)
    return list.add(toList, outer, outer, paint);

  for (const Rect& side :
       {Rect{outer.left, outer.top, outer.right, inner.top}, Rect{outer.left, inner.bottom, outer.right, outer.bottom},
        Rect{outer.left, inner.top, inner.left, inner.bottom}, Rect{inner.right, inner.top, outer.right, inner.bottom}})
    list.add(toList, side, side, paint);
  if (lineWidth == 0) list.add(toList, inner, {}, solid(fill));
}

}  // namespace

void addFilledBox(DrawList& list, PictureCache& pictures, const Transform& map, const Rect& box, double cornerRadius,
                  const Fill& fill) {
  constexpr double thinnestCrisp = 4;  // pixels; a thinner bar would visibly change its width as it moves
  const double scale = magnification(map);
  const Size shown{box.width() * scale, box.height() * scale};
  if (fill.effect == Effect::Sunbeams)
    list.add(map, box, wholeTexture, painted(pictures.sunbeams(shown), fill));
  else if (fill.effect == Effect::LensHalo)
    list.add(map, box, {-1, -1, 1, 1},
             painted({.shader = Shader::LensHalo, .detail = {static_cast<float>(fill.effectValue), 0}}, fill));
  else if (cornerRadius == 0 && isUpright(map) && std::min(shown.width, shown.height) >= thinnestCrisp)
    list.add(map, box, {}, solid(fill));
  else if (!box.isEmpty())
    addSmoothBox(list, map, box, cornerRadius, 0, fill);
}

void addOutline(DrawList& list, const Transform& map, const Rect& box, double cornerRadius, double width,
                const Fill& fill) {
  if (width > 0) addSmoothBox(list, map, box, cornerRadius, width, fill);
}

}  // namespace ossivar
