// One particle, from birth to death. Only the particle system includes this.
#pragma once

#include <memory>

#include "engine/particle_type.h"

namespace ossivar {

class Random;

inline constexpr double frameSeconds = 1.0 / framesPerSecond;

/// A type as the system holds it. Its particles keep it alive after its emitter has gone.
struct LoadedParticleType : ParticleType {
  std::vector<const Asset*> pictures;
  Group particleGroup;
};

/// What all particles of one type from one emitter share.
struct ParticleSource {
  std::string emitter;
  std::shared_ptr<const LoadedParticleType> type;
};

struct Particle {
  /// Born at an emitter. `toGroup` leads from the emitter's parent to the group that the particle is drawn in.
  Particle(std::shared_ptr<const ParticleSource> origin, const NodeState& emitter, const Transform& toGroup,
           Random& random);

  /// Lives through one frame; false when that was its last.
  bool advance();
  Speck speck() const;

  std::shared_ptr<const ParticleSource> source;
  const Asset* image;
  Point position, velocity;
  double rotation, scale;
  Color color;  ///< Tint and opacity.
  int framesLived = 0;
};

}  // namespace ossivar
