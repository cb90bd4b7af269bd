// Alerts: a title, a text and a column of buttons, drawn over the running game, which goes on behind them. One shows
// at a time and the others wait their turn. The engine owns them.
#pragma once

#include <deque>

#include "engine/scope.h"

namespace ossivar {

class Alerts {
 public:
  struct Alert {
    std::string title, text;
    std::vector<std::string> buttons;
    std::function<void(int)> onButton = {};  ///< Given the pressed button's position, from 1.
  };

  explicit Alerts(Engine& engine);

  /// An alert that reads the same as one that is showing or waiting is not added again.
  void show(Alert alert);
  /// The one on show first.
  const std::deque<Alert>& pending() const { return queue; }

 private:
  void draw(const Alert& alert);
  void answer(int position);

  Engine& engine;
  Scope scope;
  std::deque<Alert> queue;
  Group view;
};

}  // namespace ossivar
