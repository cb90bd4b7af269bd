/*
 * Looks a code up in the effect table and builds the effect in the particle system: a particle
 * type for each layer, one emitter, then the links between them, under names made from the code
 * and a running number.
 */
#include "graphics/particleCLS.h"

#include "graphics/effect_table.h"

namespace ossivar {

std::optional<std::string> particleCLS::CreateParticle(std::string_view pName, const EffectOptions& options) {
  const auto effect = effectTable().find(pName);
  if (effect == effectTable().end()) return std::nullopt;
  const Group& emitterGroup = options.emtrDspg ? options.emtrDspg : EmitterDspgrp;
  const Group& particleGroup = options.partDspg ? options.partDspg : ParticleDspgrp;
  // An unknown code has already returned, so it uses up no number. With `Cnt` at 4, "PWH" becomes
  // "PWH5".
  const std::string name = std::string(pName) + std::to_string(++Cnt);

  for (const EffectLayer& layer : effect->second) particles.createType(name + layer.suffix, layer.type, particleGroup);
  particles.createEmitter(name, {.position = {options.x, options.y},
                                 .rotation = options.r,
                                 .visible = options.v,
                                 .loop = options.l,
                                 .autoDestroy = options.ad});
  // Links go by name, so the types and the emitter are created first; starting comes last, when
  // every layer is attached.
  for (const EffectLayer& layer : effect->second) particles.attach(name, name + layer.suffix, layer.emission);
  if (emitterGroup) emitterGroup.insert(particles.emitterGroup(name));
  if (options.startEmtr) particles.start(name);
  return name;
}

}  // namespace ossivar
