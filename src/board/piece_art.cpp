// How the view shows cloners, blasts, jokers, crossbones and hints.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "engine/engine.h"

namespace ossivar::board {

// `x` and `y` must be set first, because the group is placed there.
void GUICls::drawDisc(Disc& disc) {
  disc.dspgrp = dspgrp.addGroup().at(disc.x, disc.y);
  disc.tileimage = disc.dspgrp.addCircle(50).withEffect(Effect::Sunbeams);
}

bool GUICls::createCloner(ClonerRecord& cloner) {
  drawDisc(cloner);
  return true;
}

// The ball starts at rest, with start and target both on the cell. Aiming it at another cell then
// changes only the target, which gives the next flight its two ends.
std::shared_ptr<BlastBall> GUICls::wildFB(Cell cell) {
  auto ball = std::make_shared<BlastBall>();
  aim(*ball, cell);
  ball->x = ball->dx;
  ball->y = ball->dy;
  drawDisc(*ball);
  return ball;
}

void GUICls::aim(BlastBall& ball, Cell cell) const {
  const Point target = centreOf(cell);
  ball.i = cell.row;
  ball.j = cell.col;
  ball.dx = target.x;
  ball.dy = target.y;
}

// `onDone` is called at once, while the joker is still growing. Three rings get the radii 15, 30
// and 45.
void GUICls::explodeWild(Cell cell, int rings, const Callback& onDone) {
  const TileRecord& joker = *grid->grid[cell].T;
  showFlame(joker);
  scope.animate(joker.tileimage, {.scale = 1.5}, 500ms);
  for (int ring = 1; ring <= rings; ++ring) {
    const double seed = engine.random.between(1, 5);
    stamp({.centre = centreOf(cell), .radius = 15.0 * ring, .effect = Effect::LensHalo, .effectValue = seed});
  }
  if (onDone) onDone();
}

void GUICls::Bloom(const TileRecord& T) {
  const Sprite picture = T.tileimage;
  if (!picture) return;
  Shake(picture);
  picture.setScale(1.1);
  // Keeps the sprite handle, not the tile reference, which may not last the two seconds. The art
  // may be gone by then too, hence the second check.
  scope.after(2000ms, [picture] {
    if (picture) picture.setScale(1);
  });
}

// Accepts a node without art, so callers need not check. The 18 jolts start after 120ms and end at
// 840ms.
void GUICls::Shake(const Node& node) {
  constexpr int cycles = 6;
  constexpr Duration jolt = 40ms;
  constexpr std::array<Point, 3> cycle{{{6, 6}, {-6, 6}, {0, 0}}};
  if (!node) return;

  // Each offset is taken from this one position, so the jolts do not add up, and the closing {0,
  // 0} brings the node back.
  const Point rest = node.position();
  Duration delay = jolt * cycle.size();
  for (int round = 0; round < cycles; ++round) {
    for (const Point offset : cycle) {
      scope.animate(node, {.x = rest.x + offset.x, .y = rest.y + offset.y, .delay = delay}, jolt);
      delay += jolt;
    }
  }
}

// `onDone` does not wait for the shaking to end.
void GUICls::TriggerCrossBone(const TileRecord& T, const Callback& onDone) {
  if (T.tileimage) T.tileimage.setScale(1.5);
  showFlame(T);
  Shake(T.tileimage);
  if (onDone) onDone();
}

void GUICls::updateCrossBone(const TileRecord& T) {
  T.chaincnttxt.setCount(T.countdown);
  Shake(T.tileimage);
  if (T.dspgrp) sparkle(T.dspgrp.position(), 10);
}

void GUICls::hideCount(const TileRecord& T) {
  if (T.chaincnttxt) T.chaincnttxt.group->visible = false;
}

}  // namespace ossivar::board
