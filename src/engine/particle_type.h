// How the particles of one kind are born, move, fade and die. Lengths are content units, angles are degrees clockwise,
// and rates are per second. A spread adds a random share of itself to the value before it.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/time.h"

namespace ossivar {

/// Where a particle is born around its emitter.
enum class EmissionShape {
  Point,
  Line,  ///< Twice the radius long, square to the emitter's rotation.
  Ring,
  Disc,  ///< Every distance is as likely, so particles crowd near the middle.
};

struct ParticleType {
  struct TintChange {
    double r = 0, g = 0, b = 0;
  };

  std::vector<std::string> images = {};  ///< Each particle shows one of them.
  Size imageSize = {16, 16};
  double anchorY = 0.5;  ///< The point of the image at the particle's position: 0 its top edge, 1 its bottom edge.
  Duration lifeSpan = 1000ms;

  double launchSpeed = 0;
  double speedSpread = 0;
  double speedChange = 0;      ///< The share of its velocity that it gains; negative slows it down.
  double directionSpread = 0;  ///< The whole width of the fan around the emitter's rotation.
  double fallWeight = 0;       ///< How strongly gravity pulls; negative rises.

  double startAngle = 0;
  int angleSpread = 0;
  double spin = 0;
  bool turnsWithEmitter = true;  ///< The emitter's rotation is added to the start angle.
  bool facesMotion = false;      ///< Its top edge leads, and spin is ignored.

  double startOpacity = 1;
  double opacitySpread = 0;
  double fadeInRate = 0;
  double fadeOutRate = 0;  ///< Unless 0, takes over at `fadeOutStart`; the particle dies once it has faded away.
  Duration fadeOutStart = 0ms;

  double startScale = 1;
  double scaleSpread = 0;
  double growthRate = 0;
  double shrinkRate = 0;  ///< Unless 0, takes over at `shrinkStart`; the particle dies once it has shrunk away.
  Duration shrinkStart = 0ms;
  double scaleCap = 0;  ///< 0: none.

  EmissionShape emissionShape = EmissionShape::Point;
  double emissionRadius = 0;
  bool diesOffScreen = true;

  Blend blend = Blend::Normal;
  Color tint = white;
  TintChange tintChange = {};
  bool inParticleGroup = false;  ///< Drawn in the group given with the type, if any, instead of beside the emitter.
};

}  // namespace ossivar
