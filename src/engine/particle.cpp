/*
 * Gives a particle its random start and moves it on by one fixed frame at a time. The constructor
 * places it in the coordinates of the group it is drawn in. From then on `advance()` reads the
 * shared type anew in each frame, so a changed rate also reaches particles already in flight, and
 * `speck()` turns the current state into what the batch draws.
 */
#include "engine/particle.h"

#include <algorithm>

#include "engine/random.h"

namespace ossivar {
namespace {

constexpr double gravity = 980;  ///< Units per second squared, on a fall weight of 1.
/// A scale or an opacity this small counts as nothing.
constexpr double vanishing = 0.01;

/// Where a particle is born, relative to an emitter with that rotation.
Point birthOffset(const ParticleType& type, double rotation, Random& random) {
  const double radius = type.emissionRadius;
  if (type.emissionShape == EmissionShape::Point) return {};
  if (type.emissionShape == EmissionShape::Line)
    return Point::polar(radius * (2 * random.fraction() - 1), radians(rotation));
  const double distance = type.emissionShape == EmissionShape::Ring ? radius : radius * random.fraction();
  return Point::polar(distance, radians(360 * random.fraction()));
}

Point launchVelocity(const ParticleType& type, double rotation, Random& random) {
  const double direction = rotation + type.directionSpread * (random.fraction() - 0.5);
  return Point::polar(type.launchSpeed + type.speedSpread * random.fraction(), radians(direction - 90));
}

bool hasReached(Duration age, Duration moment) { return age + timeTolerance >= moment; }

/// Moves a scale or an opacity on by one frame. False when it is waning and nothing is left of it.
bool waxOrWane(double& value, Duration age, double waxRate, double waneRate, Duration waneStart) {
  // A wane rate of 0 means no waning, whatever the start. Otherwise it replaces the wax rate and
  // is added with its sign, so shrinking or fading takes a negative rate: -2 per second takes 1 to
  // 0.5 in a quarter of a second.
  const bool waning = waneRate != 0 && hasReached(age, waneStart);
  value += (waning ? waneRate : waxRate) * frameSeconds;
  return !waning || value >= vanishing;
}

void shiftChannel(double& channel, double rate) { channel = std::max(0.0, channel + rate * frameSeconds); }

}  // namespace

Particle::Particle(std::shared_ptr<const ParticleSource> origin, const NodeState& emitter, const Transform& toGroup,
                   Random& random)
    : source(std::move(origin)) {
  const LoadedParticleType& type = *source->type;
  position = toGroup(Point{emitter.x, emitter.y} + birthOffset(type, emitter.rotation, random));
  image = random.pick(type.pictures);
  color = type.tint;
  color.a = type.startOpacity + type.opacitySpread * random.fraction();
  scale = type.startScale + type.scaleSpread * random.fraction();
  rotation = type.startAngle + (type.angleSpread > 0 ? random.between(1, type.angleSpread) : 0) +
             (type.turnsWithEmitter ? emitter.rotation : 0);
  velocity = launchVelocity(type, emitter.rotation, random);
}

bool Particle::advance() {
  const ParticleType& type = *source->type;
  // The first call sees age 0, so a life span of three frames ends with the fourth call.
  const Duration age = framePeriod * framesLived++;

  const Point movement = velocity * frameSeconds;
  position += movement;
  velocity = velocity * (1 + type.speedChange * frameSeconds);
  velocity.y += gravity * type.fallWeight * frameSeconds;

  if (!waxOrWane(scale, age, type.growthRate, type.shrinkRate, type.shrinkStart)) return false;
  if (type.scaleCap > 0) scale = std::min(scale, type.scaleCap);

  // The arguments of `atan2` are arranged to measure clockwise from straight up: a movement of (1,
  // 0) gives 90. A particle that did not move keeps its last rotation, as there is no direction to
  // read.
  if (!type.facesMotion)
    rotation += type.spin * frameSeconds;
  else if (movement != Point{})
    rotation = degrees(std::atan2(movement.x, -movement.y));

  if (!waxOrWane(color.a, age, type.fadeInRate, type.fadeOutRate, type.fadeOutStart)) return false;
  color.a = std::min(color.a, 1.0);

  shiftChannel(color.r, type.tintChange.r);
  shiftChannel(color.g, type.tintChange.g);
  shiftChannel(color.b, type.tintChange.b);
  return !hasReached(age, type.lifeSpan);
}

// An opacity at or below the limit is handed on as exactly 0, though a particle fading in lives
// on.
Speck Particle::speck() const {
  const ParticleType& type = *source->type;
  return {.image = image,
          .position = position,
          .size = {type.imageSize.width * scale, type.imageSize.height * scale},
          .anchorY = type.anchorY,
          .rotation = rotation,
          .color = {color.r, color.g, color.b, color.a > vanishing ? color.a : 0},
          .blend = type.blend};
}

}  // namespace ossivar
