/*
 * Maps a time from 0 to 1 to progress along the chosen curve.
 */
#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace ossivar {
namespace {

// Four parabolas that meet at 1: at `u` = 1/2.75 the first has risen to 1 and the second starts
// there, then dips to 0.75.
double outBounce(double u) {
  const auto arc = [u](double centre, double floor) { return 7.5625 * std::pow(u - centre / 2.75, 2) + floor; };
  if (u < 1 / 2.75) return arc(0, 0);
  if (u < 2 / 2.75) return arc(1.5, 0.75);
  if (u < 2.5 / 2.75) return arc(2.25, 0.9375);
  return arc(2.625, 0.984375);
}

}  // namespace

double eased(Ease ease, double u) {
  // The ends are pinned, as `InExpo` would otherwise start near 0.001.
  if (u <= 0) return 0;
  if (u >= 1) return ease == Ease::ContinuousLoop ? 0 : 1;
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return u * (2 - u);
    case Ease::InOutCubic: return u < 0.5 ? 4 * u * u * u : 1 - 4 * std::pow(1 - u, 3);
    case Ease::InExpo: return std::exp2(10 * (u - 1));
    case Ease::OutExpo: return 1 - std::exp2(-10 * u);
    // Overshoots the target: at `u` = 0.15 it gives about 1.35.
    case Ease::OutElastic: return 1 + std::exp2(-10 * u) * std::sin((u - 0.075) * 2 * std::numbers::pi / 0.3);
    case Ease::OutBounce: return outBounce(u);
    case Ease::InOutBounce: return u < 0.5 ? (1 - outBounce(1 - 2 * u)) / 2 : (1 + outBounce(2 * u - 1)) / 2;
    // Gives 0.5 at a quarter, 1 at half-way.
    case Ease::ContinuousLoop: return 1 - std::abs(2 * u - 1);
  }
  return u;
}

}  // namespace ossivar
