#include "shell/config.h"

#include <cmath>

namespace ossivar {

Screen screenFor(Size pixels) {
  constexpr Size least{800, 1200};
  // Multiplying before dividing keeps a whole result whole, so that it is not rounded up by one.
  const double width = std::ceil(least.height * pixels.width / pixels.height);
  const double height = std::ceil(least.width * pixels.height / pixels.width);
  return {.pixels = pixels,
          .content = {std::fmax(width, least.width), std::fmax(height, least.height)},
          .doubleResolutionScale = 1.3};
}

BuildSettings BuildSettings::configured() {
  BuildSettings settings;
#include "build_settings.inc"
  return settings;
}

}  // namespace ossivar
