/*
 * Draws spokes in a ring, each brighter than the one before, and turns the whole ring by one spoke
 * at a time, so the bright end seems to run round.
 */
#include "engine/widgets/spinner.h"

namespace ossivar {
namespace {

constexpr int spokes = 12;
constexpr double spokeAngle = 360.0 / spokes;

}  // namespace

Spinner::Spinner(Engine& engine, const Group& parent) : view(parent.addGroup()), scope(engine) {
  for (int spoke = 1; spoke <= spokes; ++spoke) {
    const double angle = spoke * spokeAngle, brightness = static_cast<double>(spoke) / spokes;
    view.addRect({20, 7}, 3.5).at(Point::polar(28, radians(angle))).rotated(angle).withAlpha(brightness);
  }
}

void Spinner::start() {
  // A second start while turning adds no second timer.
  if (!turning) turning = scope.every(80ms, [this] { view->rotation += spokeAngle; });
}

}  // namespace ossivar
