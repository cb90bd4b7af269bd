// How the HUD and the menu raise the callbacks that their scene has registered.
#pragma once

#include <functional>

namespace ossivar {

/// Skips an empty callback. It calls a copy, so the callback may replace itself.
template <class Signature, class... Arguments>
void notify(std::function<Signature> callback, const Arguments&... arguments) {
  if (callback) callback(arguments...);
}

}  // namespace ossivar
