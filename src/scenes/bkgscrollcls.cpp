/*
 * Sinks two stacked copies by the time elapsed and lifts each back above the other once it has
 * left the screen.
 */
#include "scenes/bkgscrollcls.h"

#include <utility>

#include "engine/engine.h"

namespace ossivar {
namespace {

constexpr double scrollSpeed = 1.4;  // content units a frame

}  // namespace

bkgscrollcls::bkgscrollcls(Engine& engine, const Group& parent, std::string_view file)
    : scope(engine), screen(engine.screen.visible()) {
  for (Image& copy : copies) copy = parent.addImage(file, {screen.width(), screen.height()}).at(screen.centre());
  copies[1]->y -= screen.height();
}

void bkgscrollcls::start() {
  // `previous` starts empty at each `start`, so the first frame moves nothing.
  scope.onFrame([this, previous = std::optional<Duration>()]() mutable {
    const Duration now = scope.now();
    sink(now - std::exchange(previous, now).value_or(now));
  });
}

void bkgscrollcls::sink(Duration elapsed) const {
  for (const Image& copy : copies) {
    copy->y += scrollSpeed * (elapsed / framePeriod);
    // `y` is the copy's centre. Lifting by two heights keeps any overshoot, so no gap opens.
    if (copy->y - screen.height() / 2 > screen.bottom) copy->y -= 2 * screen.height();
  }
}

}  // namespace ossivar
