// What a transition does to its node. Properties that are left out stay as they are:
//
//   scope.animate(logo, {.y = 600, .ease = Ease::OutBounce}, 1500ms);
#pragma once

#include <optional>

#include "engine/easing.h"
#include "engine/time.h"

namespace ossivar {

/// How a tween's values are meant.
enum class Move {
  To,    ///< From the node's values to these.
  By,    ///< From the node's values to those plus these.
  From,  ///< From these back to the node's values.
};

struct Tween {
  std::optional<double> x = {}, y = {};
  std::optional<double> scale = {};  ///< Both axes.
  std::optional<double> xScale = {}, yScale = {};
  std::optional<double> rotation = {};
  std::optional<double> alpha = {};
  std::optional<double> effectValue = {};
  Move move = Move::To;
  Ease ease = Ease::Linear;
  Duration delay = {};  ///< The node's values are taken when this has passed.
};

}  // namespace ossivar
