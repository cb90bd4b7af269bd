// A push button. It shows as pressed while the finger that came down on it is over it, and acts when that finger
// lifts there.
#pragma once

#include "engine/scope.h"

namespace ossivar {

struct ButtonOptions {
  std::string label;
  Size size;
  double fontSize = 30;           ///< A label too long for the button shrinks to fit.
  std::string image = {};         ///< Empty: a plain rounded plate.
  std::string pressedImage = {};  ///< Needed with `image`.
  Callback onRelease = {};
};

/// Makes a button at the parent's origin. It works for as long as the scope lives.
Group addButton(Engine& engine, Scope& scope, const Group& parent, const ButtonOptions& options);

}  // namespace ossivar
