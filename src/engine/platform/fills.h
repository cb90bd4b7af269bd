// Shapes and their fills as quads. `map` leads from the shape's own coordinates to the list's pixels.
#pragma once

#include "engine/platform/draw_list.h"

namespace ossivar {

class PictureCache;

struct Fill {
  Color color;
  Blend blend;
  Effect effect = Effect::None;
  double effectValue = 0;
  double strength = 1;  ///< See Paint.
};

/// A fill of light covers the ellipse inside the box, whatever its corners.
void addFilledBox(DrawList& list, PictureCache& pictures, const Transform& map, const Rect& box, double cornerRadius,
                  const Fill& fill);
/// A line centred on the box's edge.
void addOutline(DrawList& list, const Transform& map, const Rect& box, double cornerRadius, double width,
                const Fill& fill);

}  // namespace ossivar
