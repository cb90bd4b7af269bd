// The look of every particle effect of the game, by its code. `particleCLS` makes effects from it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles.h"

namespace ossivar {

/// One particle type of an effect.
struct EffectLayer {
  std::string suffix;  ///< Follows the instance name in the type's name.
  Emission emission;
  ParticleType type;
};

using EffectTable = std::map<std::string_view, std::vector<EffectLayer>>;

const EffectTable& effectTable();

}  // namespace ossivar
