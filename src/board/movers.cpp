// The view's per-frame movers.
#include <algorithm>
#include <utility>

#include "board/GUICls.h"
#include "board/LogCls.h"
#include "engine/engine.h"

namespace ossivar::board {
namespace {

constexpr Duration swapPace = 500ms;
constexpr double movingScale = 0.9;
constexpr double spiralTop = -400;  ///< Where a spiralling tile is safely off the screen.

/// A straight flight over a fixed number of frames. Each step makes for the distance planned for its frame from where
/// the object really is, so a short step is made up by the next.
class Chase {
 public:
  // The flight time grows with the distance: at a pace of 500ms, two tile heights take 1000ms,
  // which is `framesPerSecond` frames. A flight of no length has 0 frames and is over before its
  // first step, so `step` never divides by that zero.
  Chase(Point from, Point to, Duration pace, double tileheight, Ease curve, int firstFrame = 0)
      : from(from),
        length((to - from).length()),
        direction(Point::polar(1, std::atan2(to.y - from.y, to.x - from.x))),
        frames(pace.count() * length / tileheight * framesPerSecond / 1000),
        curve(curve),
        frame(firstFrame) {}

  // Callers ask this before each step, which keeps the eased fraction below 1. The last step
  // therefore need not reach the target, and a mover that must end exactly there sets the position
  // when it finishes.
  bool isOver() const { return frame >= frames; }
  int frameNumber() const { return frame; }

  /// Where an object at `position` goes in this frame.
  Point step(Point position, Duration now) {
    // A late frame shortens the step. Say the plan is 10 units a frame, the object is at 20 and
    // should be at 30: after a frame of double length it moves 5, to 25, and the next gap is 15.
    // The cap of 1.05 also covers two calls at the same time, where the quotient is infinite.
    const double timeFactor = std::min(framePeriod / (now - std::exchange(previous, now)), 1.05);
    const double gap = length * eased(curve, frame++ / frames) - (position - from).length();
    return position + direction * (gap * timeFactor);
  }

 private:
  Point from;
  double length;
  Point direction;
  // Computed from `length`, so it has to be declared after it: members are initialised in the
  // order of declaration.
  double frames;  ///< With its fraction.
  Ease curve;
  int frame;
  Duration previous{};
};

}  // namespace

// Calls `step` each frame until it returns false, then `finish` once. `finish` is not told whether
// the flight was completed or cut short, so callers that care check their art again. The task is
// shared because the callback needs the handle that `onFrame` returns only after taking the
// callback.
void GUICls::runMover(std::function<bool()> step, Callback finish) {
  const auto task = std::make_shared<Task>();
  *task = scope.onFrame([task, step = std::move(step), finish = std::move(finish)] {
    if (step()) return;
    task->cancel();
    finish();
  });
}

// Clears `isMoving` on arrival but leaves setting it to the caller. `onArrival` is not called for
// a tile that has no group or loses it on the way. When `isRunning` turns false the tile jumps to
// its target and arrival is still reported.
bool GUICls::moveTile(const TilePtr& T, Cell cell, Duration pace, Callback onArrival) {
  const Group group = T->dspgrp;
  if (!group) {
    Log->cellDump(T->i, T->j, "GU:moveTile1");
    return false;
  }
  // A slide back still under way would pull the same group towards another place.
  T->slideBack.cancel();
  group.setScale(movingScale);
  group.toBack();

  const Point target = centreOf(cell);
  runMover(
      [this, group, chase = Chase(group.position(), target, pace, tileheight, Ease::OutBounce)]() mutable {
        if (chase.isOver() || !group || !isRunning) return false;
        group.setPosition(chase.step(group.position(), scope.now()));
        return true;
      },
      [T, group, target, onArrival = std::move(onArrival)] {
        if (!group) return;
        group.at(target).scaled(1);
        // Cleared before the callback, so that rules run from there no longer find the tile busy
        // on account of this flight.
        T->isMoving = false;
        if (onArrival) onArrival();
      });
  return true;
}

// Both records must already hold their new cells, since each tile flies to its own `cell()`. The
// counter is shared between the copies of the callback. Both moves are started even if one fails;
// the result is then false and `onBothArrived` is never called.
bool GUICls::SwapTiles(const TilePtr& A, const TilePtr& B, Callback onBothArrived) {
  const Callback onArrival = [onTheWay = std::make_shared<int>(2), onBothArrived = std::move(onBothArrived)] {
    if (--*onTheWay == 0) onBothArrived();
  };
  const bool startedA = moveTile(A, A->cell(), swapPace, onArrival);
  const bool startedB = moveTile(B, B->cell(), swapPace, onArrival);
  return startedA && startedB;
}

// Only the coordinates move, and the sparkles mark the path. The caller sets `i` and `j` to the
// target cell first; a cleared `isMoving` is the only sign of arrival.
bool GUICls::moveFB(const std::shared_ptr<Fireball>& fireball, Duration pace) {
  const Point target = centreOf({fireball->i, fireball->j});
  const auto put = [fireball](Point position) { fireball->x = position.x, fireball->y = position.y; };
  runMover(
      [this, fireball, put,
       chase = Chase({fireball->x, fireball->y}, target, pace, tileheight, Ease::Linear)]() mutable {
        if (chase.isOver()) return false;
        put(chase.step({fireball->x, fireball->y}, scope.now()));
        sparkle({fireball->x, fireball->y}, 3);
        return true;
      },
      [fireball, put, target] {
        put(target);
        fireball->isMoving = false;
      });
  return true;
}

// The caller sets `dx` and `dy` beforehand. The disc stays where its last step left it, and `x`
// and `y` keep the start of the flight. It still counts as moving while `onArrival` runs.
void GUICls::flyDisc(const std::shared_ptr<Disc>& disc, Duration pace, Callback onArrival) {
  const Group group = disc->dspgrp;
  disc->isMoving = true;
  runMover(
      [this, group, chase = Chase({disc->x, disc->y}, {disc->dx, disc->dy}, pace, tileheight, Ease::Linear)]() mutable {
        if (!group) return false;
        group.setScale(0.5 * engine.random.between(1, 9));
        if (chase.isOver()) return false;
        group.setPosition(chase.step(group.position(), scope.now()));
        return true;
      },
      [disc, group, onArrival = std::move(onArrival)] {
        if (!group) return;
        if (onArrival) onArrival();
        disc->isMoving = false;
      });
}

bool GUICls::moveCloner(const std::shared_ptr<ClonerRecord>& cloner, Callback onArrival, Duration pace) {
  flyDisc(cloner, pace, std::move(onArrival));
  return true;
}

bool GUICls::movewildFB(const std::shared_ptr<BlastBall>& ball, Duration pace, Callback onArrival) {
  flyDisc(ball, pace, [ball, onArrival = std::move(onArrival)] {
    // The next flight measures its progress from `x` and `y`, so they must match where the group
    // really is, not the planned target.
    ball->x = ball->dspgrp->x;
    ball->y = ball->dspgrp->y;
    if (onArrival) onArrival();
  });
  return true;
}

bool GUICls::moveSpiral(const TilePtr& T, Callback onDone) {
  showFlame(*T);
  const Group group = T->dspgrp;
  const int spin = eitherSign(engine.random.between(1, 5));
  // The group is tested here because this initialiser runs before the first step can check it.
  // Without a group the mover ends at once, and `onDone` is still called.
  runMover(
      [this, group, spin, axis = group ? group.position() : Point(), radius = 10.0, angle = 1.0]() mutable {
        if (!group) return false;
        // A positive sine is the far half of the turn: the tile shrinks, to 0.8 at its deepest
        // when the radius is 100, and goes behind the others. At 0.2 a frame, one turn takes about
        // 31 frames.
        const double depth = std::sin(angle);
        if (depth > 0) {
          group.setScale(1 - depth * radius / 500);
          group.toBack();
        } else {
          group.toFront();
        }
        group.setPosition(axis + Point{radius * std::cos(angle), -0.3 * radius * depth});
        group->rotation += spin;
        radius += engine.random.between(1, 15) / 10.0;
        axis.y -= engine.random.between(1, 10);
        angle -= 0.2;
        return axis.y >= spiralTop && isRunning;
      },
      [onDone = std::move(onDone)] {
        if (onDone) onDone();
      });
  return true;
}

void GUICls::throwChainShard(Point from) {
  constexpr int flashFrames = 9;
  const Sprite shard = flashDspgrp.addSprite(artSheet, "chainbreak").at(from).rotated(engine.random.between(1, 360));
  const Point target = Point::polar(1500, radians(engine.random.between(1, 360)));
  const int spin = eitherSign(engine.random.between(1, 10));
  // Counting from frame 1 makes the first step a real one, and gives nine flashes, for frames 1 to
  // 9.
  runMover(
      [this, shard, from, spin, chase = Chase(from, target, 500ms, tileheight, Ease::Linear, 1)]() mutable {
        if (chase.isOver() || !shard || !isRunning) return false;
        if (chase.frameNumber() <= flashFrames) stamp({.centre = from, .radius = 80});
        shard.setPosition(chase.step(shard.position(), scope.now()));
        shard->rotation += spin;
        return true;
      },
      [shard] { shard.remove(); });
}

// Callers pass values from 1 up, so a spin is never 0.
int GUICls::eitherSign(int value) { return engine.random.oneIn(2) ? -value : value; }

}  // namespace ossivar::board
