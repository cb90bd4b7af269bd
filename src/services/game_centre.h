// The game-centre service. The client lives as long as the game, so a scene wraps its callback in `Scope::guard`.
#pragma once

#include <functional>

namespace ossivar {

class GameCentre {
 public:
  virtual ~GameCentre() = default;

  /// Answers on a later frame.
  virtual void init(std::function<void(bool signedIn)> initCallback) = 0;
};

}  // namespace ossivar
