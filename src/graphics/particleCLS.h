// The effect catalogue, `P`: one for the whole run. It turns an effect's code into an emitter of the engine's particle
// system, and returns the name by which the caller steers it there.
//
//   aura = P.CreateParticle("PWH", {.emtrDspg = tile, .partDspg = flashes, .l = true, .startEmtr = true});
//   engine.particles.removeEffect(aura);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/particles.h"

namespace ossivar {

struct EffectOptions {
  Group emtrDspg = {};     ///< The emitter's parent; else `EmitterDspgrp`, else the stage.
  Group partDspg = {};     ///< For the types that are drawn apart; else `ParticleDspgrp`, else the emitter's parent.
  double x = 0, y = 0;     ///< The emitter's position in its parent.
  double r = 0;            ///< The emitter's rotation in degrees, clockwise from straight up.
  bool v = false;          ///< Show the emitter's marker.
  bool l = false;          ///< Loop.
  bool ad = false;         ///< Auto-destroy: the emitter deletes itself when it has finished.
  bool startEmtr = false;  ///< Emit continuously from now on.
};

class particleCLS {
 public:
  explicit particleCLS(ParticleSystem& particles) : particles(particles) {}

  /// Returns the instance name, which is the code followed by `Cnt`; none for an unknown code. The effect's emitter has
  /// that name, and each of its particle types that name followed by a suffix, such as "Flash1".
  std::optional<std::string> CreateParticle(std::string_view pName, const EffectOptions& options = {});

  int Cnt = 0;           ///< How many effects have been made in this run.
  Group EmitterDspgrp;   ///< The default parent of emitters.
  Group ParticleDspgrp;  ///< The default group of particles that are drawn apart from their emitter.

 private:
  ParticleSystem& particles;
};

}  // namespace ossivar
