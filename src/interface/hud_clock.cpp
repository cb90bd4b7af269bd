// The countdown of a timed level. It counts whole calendar seconds, and shows them as a bar that grows as time is used.
#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "interface/notify.h"

namespace ossivar {
namespace {

constexpr Duration interval = 500ms;  ///< Between ticks.
constexpr std::chrono::seconds rewindPerTick = 2s;
constexpr double sliver = 0.01;      ///< The width scale of a bar that has not begun to grow.
constexpr double blinksAbove = 0.8;  ///< Fraction of the time used.

}  // namespace

std::chrono::seconds hudcls::wallClock() const { return std::chrono::seconds(engine.calendarSeconds()); }

void hudcls::buildTimeBar() {
  redbar = dspgrp.addImage("images/redtime.png", {1200, 30}).anchored(0, 0).scaled(sliver, 1).withAlpha(0);
}

void hudcls::startTime() {
  if (maxtime <= 0s) return;
  starttime = marktime = wallClock();
  redbar->xScale = sliver;
  timerunning = true;
  pausedtime = rewindtime = totalrewindtime = 0s;
  pausedAt.reset();
  timerid.cancel();
  timerid = scope.every(interval, [this] { timer(); });
}

void hudcls::pauseTime() {
  if (!timerunning || pausedAt) return;
  timerid.pause();
  pausedAt = wallClock();
}

void hudcls::resumeTime() {
  if (!pausedAt) return;
  pausedtime += wallClock() - *std::exchange(pausedAt, std::nullopt);
  marktime = wallClock() - totalrewindtime;
  timerid.resume();
}

void hudcls::setrewindtime(std::chrono::seconds time) {
  rewindtime += time;
  redbar->blend = Blend::Add;
}

void hudcls::timer() {
  const std::chrono::seconds used = advanceMark();
  blink.cancel();
  if (used > 0s) return showTimeUsed(Duration(used - pausedtime) / maxtime);

  redbar.scaled(sliver, 1).withAlpha(0);
  // Wound back past the start: the clock begins again, and the rest of the rewind is dropped.
  if (rewindtime > 0s) {
    starttime = wallClock();
    rewindtime = totalrewindtime = 0s;
  }
}

std::chrono::seconds hudcls::advanceMark() {
  if (rewindtime <= 0s) return std::exchange(marktime, wallClock() - totalrewindtime) - starttime;
  marktime -= 1s;
  rewindtime -= rewindPerTick;
  totalrewindtime += rewindPerTick;
  return marktime - starttime;
}

void hudcls::showTimeUsed(double fraction) {
  redbar.scaled(std::clamp(fraction, 0.0, 1.0), 1).withAlpha(1);
  if (fraction >= 1) {
    timerid.cancel();
    timerunning = false;
    notify(listener);
  } else if (fraction > blinksAbove) {
    barblink();
  }
}

void hudcls::barblink() {
  blink = scope.animate(redbar, {.alpha = 0}, interval / 2,
                        [this] { blink = scope.animate(redbar, {.alpha = 1}, interval / 2); });
}

}  // namespace ossivar
