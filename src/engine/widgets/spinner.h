// The ring of spokes that turns while the player waits for something. Its nodes go with its owner.
#pragma once

#include "engine/scope.h"

namespace ossivar {

class Spinner {
 public:
  /// At rest, at the parent's origin.
  Spinner(Engine& engine, const Group& parent);
  ~Spinner() { view.remove(); }

  void start();
  void stop() { turning.cancel(); }
  bool isTurning() const { return static_cast<bool>(turning); }

  const Group view;

 private:
  Scope scope;
  Task turning;
};

}  // namespace ossivar
