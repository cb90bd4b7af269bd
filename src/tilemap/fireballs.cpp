// Fireballs fly from cell to cell, hit the skulls on their way and leave a fading trail on the effects canvas.
#include "engine/engine.h"
#include "tilemap/rigging.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr Duration stepTime = 250ms;
constexpr int mostSteps = 12;
constexpr double dotSpacing = 25;

struct Course {
  Step step;
  const char* effect;
};

/// In the order of `Heading`.
constexpr Course courses[] = {{{-1, 0}, "FBL"},   {{1, 0}, "FBR"},   {{0, -1}, "FBU"}, {{0, 1}, "FBD"},
                              {{-1, -1}, "FBUL"}, {{1, -1}, "FBUR"}, {{1, 1}, "FBDR"}, {{-1, 1}, "FBDL"}};

}  // namespace

struct tilemapimagecls::Fireball {
  OccupantPtr launcher;
  Step step;
  bool ds;  ///< It hits the cell that it starts from.
  Cell cell;
  Point position;
  std::optional<std::string> effect = {};
  Group emitter = {};  ///< Carries the sensor that frees hanging skulls.
  int steps = 0;
};

void tilemapimagecls::fireball(OccupantPtr launcher, Heading heading, bool ds) {
  const Course& course = courses[static_cast<int>(heading)];
  const auto ball =
      std::make_shared<Fireball>(Fireball{launcher, course.step, ds, launcher->cell, shape.position(launcher->cell)});
  ++launcher->FBCnt;

  ball->effect = startEffect(course.effect, layers.gridDspgrp, layers.flashDspgrp, ball->position);
  ball->emitter = engine.particles.emitterGroup(ball->effect.value_or(""));
  engine.physics.addBody(ball->emitter,
                         {.radius = 5, .bounce = 0, .sensor = true, .name = std::string(fireballBodyName)});
  flyOn(ball);
}

void tilemapimagecls::flyOn(const std::shared_ptr<Fireball>& ball) {
  if (gameended() || !passCell(*ball) || ball->steps == mostSteps) {
    stopEffect(ball->effect);
    --ball->launcher->FBCnt;
    return;
  }

  ++ball->steps;
  ball->cell = ball->cell + ball->step;
  const Point to = shape.position(ball->cell);
  drawTrail(ball->position, to);
  // Gravity has had a frame to pull it off its course.
  if (ball->emitter) ball->emitter.setPosition(ball->position);
  ball->position = to;
  scope.animate(ball->emitter, {.x = to.x, .y = to.y}, stepTime);
  afterStep(stepTime, [this, ball] { flyOn(ball); });
}

// Answers whether it flies on. Above the board it has room to reach the hanging skulls.
bool tilemapimagecls::passCell(const Fireball& ball) {
  const Cell cell = ball.cell;
  if (!shape.inPlay(cell))
    return cell.col >= 0 && cell.col <= shape.cols + 1 && cell.row >= -1 && cell.row <= shape.rows + 1;
  if (ball.steps == 0 && !ball.ds) return true;

  const OccupantPtr tile = tiles[cell];
  if (tile->hasColour()) {
    strike(tile);
  } else if (tile->pidx == Power::ThreeStars) {
    glow(tile);
    tile->play("flameblock");
    shake(tile->tileimage);
    return false;
  }
  return true;
}

// The dots far along the way appear first.
void tilemapimagecls::drawTrail(Point from, Point to) {
  const double length = (to - from).length();
  for (int dot = 1; dot * dotSpacing <= length; ++dot) {
    const Point centre = from + (to - from) * (dot * dotSpacing / length);
    scope.after(stepTime / dot, [this, centre] { drawTrailDot(centre); });
  }
}

void tilemapimagecls::drawTrailDot(Point centre) {
  for (const Point corner : {Point{1, 1}, Point{-1, -1}, Point{-1, 1}, Point{1, -1}}) {
    const double radius = engine.random.between(10, 50);
    const Point offset{corner.x * engine.random.between(5, 20), corner.y * engine.random.between(5, 20)};
    layers.snapshot.stamp({.centre = centre + offset, .radius = radius});
  }
}

void tilemapimagecls::SnapFade() const { layers.snapshot.refresh(0.95); }

}  // namespace ossivar::tilemap
