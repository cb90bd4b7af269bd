// The particle system, owned by the engine. Types and emitters are known by name. An emitter is a group in the display
// tree that gives off particles of its attached types; they are drawn in its parent, or in their type's own group, and
// never follow it. Nothing moves before `startUpdate()`.
//
// Any of these nodes may be removed at any time: an emitter goes with its node, and particles go with the group they
// are drawn in. An operation on a name that names nothing does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/particle_type.h"

namespace ossivar {

class Random;
class Stage;

struct EmitterSetup {
  Point position = {};
  double rotation = 0;       ///< Degrees clockwise; particles fly straight up at 0.
  bool visible = false;      ///< Shows a marker where it stands.
  bool loop = false;         ///< Starts over when all its types have finished.
  bool autoDestroy = false;  ///< Deletes itself when all its types have finished, unless it loops.
};

struct Emission {
  double rate = 0;  ///< Particles per second; after `startOnce`, their number.
  Duration duration = 0ms;
  Duration delay = 0ms;
};

class ParticleSystem {
 public:
  ParticleSystem(Stage& stage, Random& random, Size content);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  /// A name that is taken keeps its first type. The name is free again when the last emitter it is attached to goes.
  void createType(const std::string& name, const ParticleType& type, const Group& particleGroup = {});
  /// As in `setParameter(name, &ParticleType::startScale, 1.5)`. A type's images cannot be changed.
  template <class Value>
  void setParameter(std::string_view type, Value ParticleType::*parameter, std::type_identity_t<Value> value) {
    if (ParticleType* found = findType(type)) found->*parameter = value;
  }

  /// It lies on the stage until it is inserted elsewhere. A name that is taken keeps its first emitter.
  void createEmitter(const std::string& name, const EmitterSetup& setup);
  void attach(std::string_view emitter, std::string_view type, const Emission& emission);
  /// The emitter's node, to move, turn or reparent it; a gone handle when there is none.
  Group emitterGroup(std::string_view emitter) const;

  /// Emits continuously, from the beginning.
  void start(std::string_view emitter);
  /// Emits each type's rate, as a count, in the next frame.
  void startOnce(std::string_view emitter);
  /// Its particles live on.
  void stop(std::string_view emitter);
  /// Removes the particles born from it, even when the emitter itself has gone.
  void clearParticles(std::string_view emitter);
  /// Its particles live on.
  void deleteEmitter(std::string_view emitter);
  /// Clears, stops and deletes: nothing is left of the effect.
  void removeEffect(const std::optional<std::string>& emitter);

  /// From now on, every frame advances the emitters and particles.
  void startUpdate();
  /// Stops the update and removes every particle, type and emitter.
  void cleanUp();

  /// One frame; the engine calls this.
  void step();

  int particleCount() const;
  int emitterCount() const;
  int typeCount() const;

 private:
  struct State;

  ParticleType* findType(std::string_view name);

  std::unique_ptr<State> state;
};

}  // namespace ossivar
