// The canvas on which the board's flashes linger and fade, and the dust that a touch raises.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "engine/engine.h"
#include "graphics/particleCLS.h"

namespace ossivar::board {
namespace {

constexpr Duration fadePeriod = 125ms;
constexpr double keptPerFade = 0.9;

}  // namespace

void GUICls::startSnapshot() {
  // A tall or wide screen reaches past the canvas, and a touch there raises dust too.
  const Rect screen = engine.screen.visible();
  ss->touchArea = Rect::centred({screen.width(), screen.height()}, ss.contentToLocal(screen.centre()));
  scope.onTouch(ss, [this](const Touch& touch) {
    raiseDust(touch);
    return false;
  });
  fadeTimer = scope.every(fadePeriod, [this] { fadeCanvas(); });
}

// The canvas changes only when it fades, so sparkles wait in a list instead of on thousands of timers.
void GUICls::sparkle(Point centre, int count) {
  if (!isRunning) return;
  Random& random = engine.random;
  for (int made = 0; made < count; ++made) {
    const Duration due = scope.now() + Duration(random.between(1, 500));
    const double radius = random.between(20, 30);
    const Point offset{random.between(-30, 30), random.between(-30, 30)};
    sparkles.push_back({due, {.centre = centre + offset, .radius = radius, .blend = Blend::Screen}});
  }
}

void GUICls::fadeCanvas() {
  if (!isRunning) return fadeTimer.cancel();
  const auto isDue = [now = scope.now()](const Sparkle& sparkle) { return sparkle.due <= now; };
  for (const Sparkle& sparkle : sparkles)
    if (isDue(sparkle)) stamp(sparkle.stamp);
  std::erase_if(sparkles, isDue);
  ss.refresh(keptPerFade);
}

void GUICls::raiseDust(const Touch& touch) {
  if (!grid || !grid->touchenabled || touch.finished() || !dspgrp) return;
  const Point at = dspgrp.contentToLocal(touch.position);
  P.CreateParticle("TD",
                   {.emtrDspg = dspgrp, .partDspg = flashDspgrp, .x = at.x, .y = at.y, .ad = true, .startEmtr = true});
}

void GUICls::stamp(const Stamp& stamp) {
  if (isRunning) ss.stamp(stamp);
}

}  // namespace ossivar::board
