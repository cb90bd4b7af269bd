// Progress curves for transitions and movers.
#pragma once

namespace ossivar {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutCubic,
  InExpo,
  OutExpo,
  OutElastic,
  OutBounce,
  InOutBounce,
  ContinuousLoop,  ///< There and back: reaches the target half-way and ends where it began.
};

/// The progress made at time `u`, from 0 to 1.
double eased(Ease ease, double u);

}  // namespace ossivar
