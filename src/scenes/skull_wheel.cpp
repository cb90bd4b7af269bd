/*
 * Builds the wheel as a chain of timed steps: beam, gear, skull, joints, then the next beam. Each
 * animation's completion starts the following step and passes on the same `Beam` by reference.
 * `placed` counts the skulls and ends the chain at `skullsfound`. The steps and the turning run in
 * one `scope`, so ending it stops both.
 */
#include "scenes/skull_wheel.h"

#include "engine/engine.h"

namespace ossivar {
namespace {

constexpr Size beamSize{26, 275};
constexpr double motorSpeed = 100, motorTorque = 1000;
// A gear has to be much heavier than its skull, or the skull trails behind it on the joint.
constexpr double gearRadius = 93, skullRadius = 20;

}  // namespace

SkullWheel::SkullWheel(Engine& engine, const Group& group, SpriteSet skullArt, int skullsfound, Callback onComplete)
    : group(group),
      physics(engine.physics),
      scope(engine),
      skullArt(std::move(skullArt)),
      skullsfound(skullsfound),
      onComplete(std::move(onComplete)) {
  scope.after(2000ms, [this] { createbeam(); });
}

void SkullWheel::createbeam() {
  if (placed >= skullsfound) return;
  // The first beam gets 1, the second -1, the third 1 again, each the opposite of its predecessor.
  const int direction = built.empty() ? 1 : -built.back().rdir;
  Beam& beam = built.emplace_back(Beam{group.addImage("images/beam.png", beamSize), direction});
  beam.image.toBack();
  physics.addBody(beam.image, {.type = BodyType::Static, .sensor = true});
  // Anchored at the middle of its top edge, the beam turns about the group's origin and its far
  // end lies 275 below.
  beam.image.anchored(0.5, 0).scaled(0.1);
  scope.animate(beam.image, {.scale = 1}, 1000ms, [this, &beam] { creategears(beam); });
}

void SkullWheel::creategears(Beam& beam) {
  beam.gear1 = group.addImage("images/gear.png", {124, 124}).scaled(0.1);
  // The radius fits the gear at full size: 124 / 2 * 1.5 = 93.
  physics.addBody(beam.gear1, {.radius = gearRadius, .sensor = true});
  scope.animate(beam.gear1, {.x = 0, .y = beamSize.height, .scale = 1.5}, 1000ms, [this, &beam] { createskull(beam); });
}

void SkullWheel::createskull(Beam& beam) {
  // Read once the gear has arrived. The beam does not turn yet, so the hub stays put while the
  // skull flies to it.
  const Point hub = beam.gear1.position();
  beam.gearJoint = physics.addPivot(beam.image, beam.gear1, hub);
  ++placed;
  beam.skull1 = group.addSprite(skullArt, "skull" + std::to_string(placed)).scaled(1.5).blended(Blend::Add);
  scope.animate(beam.skull1, {.x = hub.x, .y = hub.y}, 500ms, [this, &beam] { attachskull(beam); });
}

void SkullWheel::attachskull(Beam& beam) {
  physics.addBody(beam.skull1, {.radius = skullRadius, .sensor = true});
  beam.skullJoint = physics.addPivot(beam.gear1, beam.skull1, beam.skull1.position());
  beam.gearJoint.runMotor(motorSpeed * beam.rdir, motorTorque);
  // At a degree a frame, each beam starts 60 degrees behind the last that turns its way, and six make a full wheel.
  beam.bt = scope.onFrame([&beam] { beam.image->rotation += beam.rdir; });
  // Part of the spacing: 1000 + 1000 + 500 ms of building plus this second make 3.5 seconds a
  // beam. Two beams take 7 seconds, which at 60 frames a second is 420 degrees, a full turn and 60
  // more.
  scope.after(1000ms, [this] { createbeam(); });
  if (placed == skullsfound) onComplete();
}

void SkullWheel::dismantle() {
  scope.end();
  for (const Beam& beam : built) {
    // Taken down in reverse order of building, so each joint goes before the bodies it connects.
    beam.skullJoint.remove();
    beam.skull1.remove();
    beam.gearJoint.remove();
    beam.gear1.remove();
    beam.image.remove();
  }
}

}  // namespace ossivar
