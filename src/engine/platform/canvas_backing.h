// The pixels behind one effects canvas. The canvas itself is only a list of fading stamps; this keeps a picture of the
// part that is on screen and brings it up to date by fading it and painting the stamps that are new. Whenever that
// will not do, the list is enough to paint the same picture afresh.
#pragma once

#include <cstdint>

#include "engine/node_data.h"
#include "engine/platform/picture_cache.h"

namespace ossivar {

class CanvasBacking {
 public:
  /// `seen` is the part to back, in the canvas's coordinates, shown at `scale` pixels to the unit.
  void update(const CanvasContent& canvas, const Rect& seen, double scale, Gpu& gpu, PictureCache& pictures);
  /// Adds the part that holds any stamps.
  void addTo(DrawList& list, const Transform& map, Color color, Blend blend) const;

  std::size_t bytes() const { return texture ? texture->bytes() : 0; }

 private:
  void cover(const Rect& seen, double scale);
  void fadeOrClear(DrawList& list, const CanvasContent& canvas);

  SharedTexture texture;
  Rect region, inked;  ///< In the canvas's coordinates: what the texture covers, and what the stamps do.
  double density = 0;  ///< Pixels to the unit.
  std::uint64_t revision = 0;
  std::uint64_t newestSerial = 0;  ///< Of the last stamp painted; 0 when the texture holds nothing of use.
  double newestStrength = 1;       ///< That stamp's strength at the time.
  double fadeSinceLoss = 1;
};

}  // namespace ossivar
