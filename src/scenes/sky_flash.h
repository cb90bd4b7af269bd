// The glare of lightning over the whole screen, as the title and the bonus scene have it. It is a handle: the display
// tree owns the picture.
#pragma once

#include "engine/node.h"
#include "engine/random.h"

namespace ossivar {

class SkyFlash {
 public:
  SkyFlash() = default;
  SkyFlash(const Group& parent, const Rect& screen)
      : overlay(parent.addImage("images/flash2.png", {2 * screen.width(), 2 * screen.height()})
                    .at(screen.centre())
                    .blended(Blend::Add)
                    .withAlpha(0)) {}

  void strike() const { overlay->alpha = 1; }

  /// One frame: a weaker flicker with a chance of 1 in `flickerOdds`, and then a step back towards darkness.
  void flickerAndFade(Random& random, int flickerOdds) const {
    constexpr double fadeStep = 0.03;
    if (random.oneIn(flickerOdds)) overlay->alpha = random.fraction() * 0.75;
    if (overlay->alpha > fadeStep) overlay->alpha -= fadeStep;
  }

 private:
  Image overlay;
};

}  // namespace ossivar
