// The small movements and flashes that play uses. Nothing waits for any of them.
#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

// One leg of the orb's pulse. The next leg is delayed by the same amount, so it starts just as the
// one before it ends.
constexpr Duration orbBeat = 200ms;
constexpr double orbSpeck = 0.1;  ///< The scale that an orb grows from.

constexpr std::array<Point, 6> chainOffsets = {
    {{0, -1000}, {-1500, -1000}, {1500, -1000}, {0, 1500}, {1500, 1000}, {-1500, 1000}}};

/// False when the orb is showing already.
bool lightOrb(const Occupant& tile) {
  // An orb's visibility doubles as its lock: `dimOrb` clears it when the last tween is over, so a
  // call made in between starts no second set of tweens on the same orb.
  if (!tile.glowOrb || tile.glowOrb->visible) return false;
  // `glowTween` leaves the orb at alpha 0, so without this reset it would light up unseen the next
  // time.
  tile.glowOrb.scaled(orbSpeck).withAlpha(1)->visible = true;
  tile.setBlend(Blend::Add);
  return true;
}

void dimOrb(const Occupant& tile) {
  tile.glowOrb->visible = false;
  tile.setBlend(Blend::Normal);
}

}  // namespace

void tilemapimagecls::glide(Occupant& occupant, Tween tween, Duration time) {
  // Whatever x and y the caller put in the tween are overwritten with the position of the
  // occupant's own cell.
  glideTo(occupant, occupant.cell, tween, time);
}

void tilemapimagecls::glideTo(Occupant& occupant, Cell cell, Tween tween, Duration time, Callback then) {
  const Point place = shape.position(cell);
  tween.x = place.x;
  tween.y = place.y;
  // The move before is dropped first, or two tweens would pull the same group towards different
  // places.
  occupant.trans.cancel();
  occupant.trans = scope.animate(occupant.dspgrp, tween, time, std::move(then));
  Bobj.raiseKnockers();
}

// Three quick cycles about the node's place. The task lasts until the third is over.
Task tilemapimagecls::jiggle(const Node& node, double swingLeft, Duration beat) {
  // Read once, before anything moves, since every cycle has to end exactly here. With a beat of
  // 40ms the cycles start at 120, 240 and 360ms, and the last leg runs from 440 to 480ms.
  const Point place = node.position();
  Task last;
  for (int cycle = 1; cycle <= 3; ++cycle) {
    const Duration start = 120ms * cycle;
    scope.animate(node, {.x = place.x + 3, .y = place.y + 3, .delay = start}, beat);
    scope.animate(node, {.x = place.x - swingLeft, .y = place.y + 3, .delay = start + 40ms}, beat);
    last = scope.animate(node, {.x = place.x, .y = place.y, .delay = start + 80ms}, beat);
  }
  return last;
}

// One at a time, or the second would take a displaced node for its resting place.
void tilemapimagecls::shake(const Node& object) {
  // Shakes that are over are cleared out here, on the next call, and not when they finish.
  std::erase_if(motion.shaking, [](const Motion::Shake& running) { return !running.task; });
  if (object && std::ranges::find(motion.shaking, object, &Motion::Shake::node) == motion.shaking.end())
    motion.shaking.push_back({object, jiggle(object, 3, 40ms)});
}

// A tile that is hit on its way somewhere shakes as it goes.
void tilemapimagecls::shakeTile(const OccupantPtr& tile) {
  // `trans` is the running move of the whole group. Jiggling that group would take a point on the
  // way for its resting place and fight the move, so the picture inside it is shaken instead.
  shake(tile->trans ? Node(tile->tileimage) : Node(tile->dspgrp));
}

void tilemapimagecls::shakeGrid() {
  if (!motion.gridShake && resetstatus == ResetStatus::Done) motion.gridShake = jiggle(layers.gridDspgrp, 6, 39ms);
}

bool tilemapimagecls::popIfAtRest(const Group& group) {
  // A group that is still part of the way through a pop has another scale and is refused; the
  // answer tells the caller whether a pop has started.
  if (group->xScale != 1) return false;
  scope.animate(group, {.scale = 1.5, .move = Move::From}, 250ms);
  return true;
}

void tilemapimagecls::glow(const OccupantPtr& occupant) {
  if (occupant->glowOrb && !occupant->armoured)
    glowTween(occupant);
  else
    glowFor(scope, occupant->tileimage);
}

void tilemapimagecls::glowTween(const OccupantPtr& tile) {
  if (!lightOrb(*tile)) return;
  scope.animate(tile->glowOrb, {.scale = 1}, orbBeat);
  // The callback keeps its own `OccupantPtr`, because the reference passed in may be gone when the
  // fade ends at 400ms.
  scope.animate(tile->glowOrb, {.alpha = 0, .delay = orbBeat}, orbBeat, [tile] { dimOrb(*tile); });
}

void tilemapimagecls::orbBlink(const OccupantPtr& tile) {
  if (!lightOrb(*tile)) return;
  const auto pulseOrb = [&](Duration start, Callback onComplete) {
    scope.animate(tile->glowOrb, {.scale = 1, .delay = start}, orbBeat);
    scope.animate(tile->glowOrb, {.scale = orbSpeck, .delay = start + orbBeat}, orbBeat, std::move(onComplete));
  };
  pulseOrb(0ms, {});
  // Only the second pulse dims the orb. The first is over at 400ms and the second at 1400ms, and
  // in the gap the orb stays small but visible, so `lightOrb` goes on refusing other calls.
  pulseOrb(1000ms, [tile] { dimOrb(*tile); });
}

void tilemapimagecls::flyingChains(Cell cell) {
  const Sprite chain = layers.gridDspgrp.addSprite(art.ossivarSheet, "chainbreak").at(shape.position(cell));
  const int sign = engine.random.oneIn(2) ? 1 : -1;
  const int angle = sign * engine.random.between(1, 360);
  const Point to = chain.position() + engine.random.pick(chainOffsets);
  soundTable.mySound4.play();
  scope.after(250ms, [this] { soundTable.mySound4.play(); });
  scope.animate(chain, {.x = to.x, .y = to.y, .rotation = angle, .ease = Ease::InQuad}, 3000ms,
                [chain] { chain.remove(); });
}

void tilemapimagecls::shatter(const Sprite& layer) {
  if (!layer) return;
  scope.animate(layer.blended(Blend::Add), {.scale = 2, .alpha = 0}, 500ms, [layer] { layer.remove(); });
}

}  // namespace ossivar::tilemap
