// Small figures and flourishes that the boards, the menu and the scenes have in common. The classes are handles like
// the nodes they hold: cheap to copy, and owned by the display tree.
#pragma once

#include <vector>

#include "engine/scope.h"
#include "graphics/sheets.h"

namespace ossivar {

/// For any sheet of skulls: "skull", "skullface1" to "skullface3", "skullchained" and "flame".
std::vector<NamedSequence> skullSequences();

/// For "sprites.ossivar": "skeletonhand" beckons to the right and "skeletonhandl" to the left.
std::vector<NamedSequence> handSequences();

/// The share of a finger's movement that a beckoning hand follows.
inline constexpr double handFollow = 0.1;

/// A number over its shadow: the chains left on a skull, a countdown, a knocker's hits.
class CountFigure {
 public:
  CountFigure() = default;
  /// `shadowOffset` counts from the number.
  CountFigure(const Group& parent, Point position, int count, Point shadowOffset = {});

  explicit operator bool() const { return static_cast<bool>(group); }
  /// Does nothing once the figure is gone.
  void setCount(int count) const;
  void remove() const { group.remove(); }

  Group group;  ///< Hide, raise or move the figure through this.
  Text shadow, number;
};

/// A prompt that stays unseen until the player seems to need it.
class PulsingHint {
 public:
  PulsingHint() = default;
  /// Makes the text transparent.
  explicit PulsingHint(const Text& text) : text(text.withAlpha(0)) {}

  /// Fades in and out again within a second, unless it is doing so already.
  void pulse(Scope& scope);

  Text text;

 private:
  Task running;
};

/// Draws the node additively for a while. A node that is gone, by now or by then, is left alone.
void glowFor(Scope& scope, const Node& node, Duration time = 500ms);

/// Springs the node from `scale` back to the scale it has, unless its last pop, `running`, is still under way.
void pop(Scope& scope, const Node& node, Task& running, double scale = 1.5, Duration time = 150ms);

}  // namespace ossivar
