/*
 * Keeps types, emitters and living particles, and moves them on frame by frame. `step()` first
 * runs the emitters, whose attachments tell how many particles are due and bear them into the
 * swarm of their group. Then it advances the swarms, so a newborn moves in the very frame of its
 * birth. Types are counted by their attachments and lose their name with the last one, but
 * particles share ownership of their type and may outlast both name and emitter.
 */
#include "engine/particles.h"

#include <algorithm>
#include <map>

#include "engine/assets.h"
#include "engine/fault.h"
#include "engine/node_data.h"
#include "engine/particle.h"
#include "engine/random.h"
#include "engine/stage.h"

namespace ossivar {
namespace {

constexpr double markerRadius = 6;
/// Ten frames of a tenth of a particle each must make a whole one, whatever the rounding.
constexpr double countTolerance = 1e-9;

enum class Mode { Stopped, Continuous, Once };

// One type attached to an emitter, with its progress through the current run. `due()` changes that
// progress, so it must be called just once a frame.
struct Attachment {
  /// How many particles are born in the frame that ends `elapsed` after the emitter's start.
  int due(Mode mode, Duration elapsed) {
    // A frame that ends exactly at the delay bears nothing. Without a delay, emission begins in
    // the first frame.
    if (finished || elapsed < emission.delay + timeTolerance) return 0;
    // At 0.3 particles a frame, `pending` goes 0.3, 0.6, 0.9, 1.2: three frames bear nothing, the
    // fourth bears one and carries 0.2 over.
    pending += mode == Mode::Once ? emission.rate : emission.rate * frameSeconds;
    const int count = static_cast<int>(pending + countTolerance);
    pending -= count;
    // Set after the count is taken, so the last frame still emits. A continuous emission with a
    // duration of 0 therefore emits in one frame.
    finished = mode == Mode::Once || elapsed + timeTolerance >= emission.delay + emission.duration;
    return count;
  }

  std::string typeName;
  std::shared_ptr<const ParticleSource> source;
  Emission emission;
  double pending = 0;  ///< The fraction of a particle carried over to the next frame.
  bool finished = false;
};

struct Emitter {
  // Serves stopping as well as starting: the next run must not inherit a fraction or a finished
  // flag from this one.
  void restart(Mode newMode) {
    mode = newMode;
    elapsed = 0ms;
    for (Attachment& attachment : attachments) {
      attachment.pending = 0;
      attachment.finished = false;
    }
  }

  Group node;
  bool loop, autoDestroy;
  std::vector<Attachment> attachments = {};
  Mode mode = Mode::Stopped;
  Duration elapsed = 0ms;
};

/// All the particles that are drawn in one group, oldest first.
struct Swarm {
  void advance(Size content) {
    const Transform toContent = batch.data().contentTransform();
    const auto isOffScreen = [&](Point local) {
      const Point at = toContent(local);
      return at.x < 0 || at.x > content.width || at.y < 0 || at.y > content.height;
    };
    // Losing its source marks a particle as dead until the sweep below, which keeps the others in
    // order of age. Only the position is held against the content area, not the extent of the
    // image.
    for (Particle& particle : particles)
      if (!particle.advance() || (particle.source->type->diesOffScreen && isOffScreen(particle.position)))
        particle.source.reset();
    std::erase_if(particles, [](const Particle& particle) { return !particle.source; });
  }

  /// Hands the particles to the batch, which goes with the last of them.
  void show() const {
    if (particles.empty()) return batch.remove();
    std::vector<Speck>& specks = batch.specks();
    specks.resize(particles.size());
    std::ranges::transform(particles, specks.begin(), &Particle::speck);
  }

  Group group;
  Batch batch;
  std::vector<Particle> particles = {};
};

// Null when the name is not there. A map does not move its entries, so the pointer holds until
// that entry is erased.
auto* findIn(auto& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

struct ParticleSystem::State {
  struct NamedType {
    std::shared_ptr<LoadedParticleType> type;
    int attachments = 0;
  };
  using Emitters = std::map<std::string, Emitter, std::less<>>;

  /// The swarm of that group, brought above all else that the group holds.
  Swarm& frontSwarm(const Group& group) {
    // A swarm whose batch has been removed is passed over and a new one made. The reference
    // returned lasts only until another swarm is added, since the vector may then move its
    // elements.
    const auto found = std::ranges::find_if(swarms, [&](const Swarm& s) { return s.group == group && s.batch; });
    if (found == swarms.end()) return swarms.emplace_back(Swarm{group, group.addBatch()});
    found->batch.toFront();
    return *found;
  }

  void bear(const Group& emitter, const std::shared_ptr<const ParticleSource>& source, int count) {
    const Group parent = emitter.parent();
    // A type's own group that has since been removed tests false, so its particles fall back to
    // the emitter's parent.
    const Group& group = source->type->particleGroup ? source->type->particleGroup : parent;
    // Leads from the parent out to the content area and from there into the group. Within the same
    // group there is nothing to convert.
    const Transform toGroup =
        group == parent ? Transform{} : group.data().contentTransform().inverse() * parent.data().contentTransform();
    Swarm& swarm = frontSwarm(group);
    while (count-- > 0) swarm.particles.emplace_back(source, emitter.data(), toGroup, random);
  }

  /// Runs an emitter for one frame; false when it is to be deleted.
  bool run(Emitter& emitter) {
    if (!emitter.node) return false;
    if (emitter.mode == Mode::Stopped) return true;
    emitter.elapsed += framePeriod;
    for (Attachment& attachment : emitter.attachments)
      if (const int count = attachment.due(emitter.mode, emitter.elapsed)) bear(emitter.node, attachment.source, count);

    // This also holds for an emitter with no attachments, so types must be attached before the
    // first frame that runs it, or it stops there, and with `autoDestroy` is deleted.
    if (!std::ranges::all_of(emitter.attachments, &Attachment::finished)) return true;
    // A looping emitter keeps its mode, so one begun with `startOnce()` repeats its burst after
    // each run.
    emitter.restart(emitter.loop ? emitter.mode : Mode::Stopped);
    return emitter.loop || !emitter.autoDestroy;
  }

  Emitters::iterator erase(Emitters::iterator emitter) {
    // A type attached twice to one emitter counts twice. One that was never attached is not
    // dropped here and stays until `cleanUp()`.
    for (const Attachment& attachment : emitter->second.attachments)
      if (--types.at(attachment.typeName).attachments == 0) types.erase(attachment.typeName);
    emitter->second.node.remove();
    return emitters.erase(emitter);
  }

  /// Applies `change` to every swarm that is still in the display tree, shows the result and drops the empty ones.
  void changeSwarms(const auto& change) {
    for (Swarm& swarm : swarms) {
      if (!swarm.batch) continue;
      change(swarm);
      swarm.show();
    }
    std::erase_if(swarms, [](const Swarm& swarm) { return !swarm.batch; });
  }

  void setMode(std::string_view name, Mode mode) {
    if (Emitter* emitter = findIn(emitters, name)) emitter->restart(mode);
  }

  Stage& stage;
  Random& random;
  Size content;
  std::map<std::string, NamedType, std::less<>> types = {};
  Emitters emitters = {};
  std::vector<Swarm> swarms = {};
  bool updating = false;
};

ParticleSystem::ParticleSystem(Stage& stage, Random& random, Size content)
    : state(std::make_unique<State>(State{stage, random, content})) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::createType(const std::string& name, const ParticleType& type, const Group& particleGroup) {
  if (type.images.empty()) throw Fault("the particle type " + name + " has no image");
  LoadedParticleType loaded{type, {}, type.inParticleGroup ? particleGroup : Group()};
  for (const std::string& image : type.images) loaded.pictures.push_back(&state->stage.assets.get(image));
  state->types.try_emplace(name, State::NamedType{std::make_shared<LoadedParticleType>(std::move(loaded))});
}

ParticleType* ParticleSystem::findType(std::string_view name) {
  const State::NamedType* named = findIn(state->types, name);
  return named ? named->type.get() : nullptr;
}

void ParticleSystem::createEmitter(const std::string& name, const EmitterSetup& setup) {
  // Tested before the node is made, or a repeated name would leave a stray group on the stage.
  if (state->emitters.contains(name)) return;
  const Group node = state->stage.top.addGroup().at(setup.position).rotated(setup.rotation);
  if (setup.visible) node.addCircle(markerRadius);
  state->emitters.emplace(name, Emitter{node, setup.loop, setup.autoDestroy});
}

void ParticleSystem::attach(std::string_view emitter, std::string_view type, const Emission& emission) {
  Emitter* found = findIn(state->emitters, emitter);
  State::NamedType* named = findIn(state->types, type);
  if (!found || !named) return;
  // The source holds its own copy of the emitter's name, which is how `clearParticles()` still
  // finds the particles once the emitter is gone.
  const auto source = std::make_shared<ParticleSource>(ParticleSource{std::string(emitter), named->type});
  // On a running emitter, delay and duration count from the emitter's start, not from this call.
  found->attachments.push_back({std::string(type), source, emission});
  ++named->attachments;
}

Group ParticleSystem::emitterGroup(std::string_view emitter) const {
  const Emitter* found = findIn(state->emitters, emitter);
  return found ? found->node : Group();
}

void ParticleSystem::start(std::string_view emitter) { state->setMode(emitter, Mode::Continuous); }

void ParticleSystem::startOnce(std::string_view emitter) { state->setMode(emitter, Mode::Once); }

void ParticleSystem::stop(std::string_view emitter) { state->setMode(emitter, Mode::Stopped); }

void ParticleSystem::clearParticles(std::string_view emitter) {
  state->changeSwarms([&](Swarm& swarm) {
    std::erase_if(swarm.particles, [&](const Particle& particle) { return particle.source->emitter == emitter; });
  });
}

void ParticleSystem::deleteEmitter(std::string_view emitter) {
  if (const auto found = state->emitters.find(emitter); found != state->emitters.end()) state->erase(found);
}

void ParticleSystem::removeEffect(const std::optional<std::string>& emitter) {
  if (!emitter) return;
  clearParticles(*emitter);
  deleteEmitter(*emitter);
}

void ParticleSystem::startUpdate() { state->updating = true; }

void ParticleSystem::cleanUp() {
  state->updating = false;
  // Emptied swarms lose their batch in `show()` and are dropped at once. The emitters must then go
  // before the types, because `erase()` looks up each attached type with `at()`, which throws when
  // the name is missing.
  state->changeSwarms([](Swarm& swarm) { swarm.particles.clear(); });
  while (!state->emitters.empty()) state->erase(state->emitters.begin());
  state->types.clear();
}

void ParticleSystem::step() {
  if (!state->updating) return;
  for (auto emitter = state->emitters.begin(); emitter != state->emitters.end();)
    emitter = state->run(emitter->second) ? std::next(emitter) : state->erase(emitter);
  state->changeSwarms([&](Swarm& swarm) { swarm.advance(state->content); });
}

int ParticleSystem::particleCount() const {
  int count = 0;
  // A swarm whose batch has been removed stays in the list until the next `changeSwarms()`, so it
  // is left out here.
  for (const Swarm& swarm : state->swarms)
    if (swarm.batch) count += static_cast<int>(swarm.particles.size());
  return count;
}

int ParticleSystem::emitterCount() const { return static_cast<int>(state->emitters.size()); }

int ParticleSystem::typeCount() const { return static_cast<int>(state->types.size()); }

}  // namespace ossivar
