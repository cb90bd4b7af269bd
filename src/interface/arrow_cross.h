// The four hands of the menu and the labels they point at. They lie heaped on the centre of the cross while the menu
// moves, and spread out while it is open.
#pragma once

#include <array>

#include "interface/figures.h"

namespace ossivar {

class ArrowCross {
 public:
  /// `scope` is the menu's.
  ArrowCross(Scope& scope, const Group& menu, const SpriteSet& art);

  const Text& label(Direction direction) const { return arm(direction).label; }

  /// Leaves only the hands whose label is not empty.
  void showLabelledHands() const;
  void spread();
  void converge();
  /// Converges at once.
  void collapse();

  void lightUp() const;
  /// Returns the hands to normal blending.
  void dim(std::optional<Direction> except = {}) const;
  /// Stretches the hands after a finger that has moved by `step`.
  void pull(Point step) const;
  /// After a touch that was no swipe: the hands return, and the hint says what to do.
  void springBack();

 private:
  struct Arm {
    Point outward;  ///< Of length 1.
    Sprite hand;
    Text label;
  };

  const Arm& arm(Direction direction) const { return arms.at(static_cast<size_t>(direction)); }
  Point restPoint(const Arm& arm) const;

  Scope& scope;
  Group mnunavgroup;  ///< Its origin is the centre of the cross.
  std::array<Arm, 4> arms;
  PulsingHint hint;
  bool isSpread = false;
};

}  // namespace ossivar
