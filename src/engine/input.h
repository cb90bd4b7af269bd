// The one finger. The window, or whatever stands in for it, queues what the finger does; the next step delivers it.
//
// A touch goes to the node that holds the focus. Without one it goes front to back through the nodes under the
// finger, and up through their groups, until a listener claims it. A short, still touch is then also a tap, which
// travels the same way, but only through the nodes that the touch's beginning got as far as.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/touch.h"

namespace ossivar {

class Loop;
class Stage;

class Input {
 public:
  Input(Loop& loop, Stage& stage) : loop(loop), stage(stage) {}

  void queue(TouchPhase phase, Point position);
  void deliver();

  /// The focus lasts until it is released, its node is removed or the finger lifts.
  void setFocus(const Node& node) { focused = node; }
  void releaseFocus() { focused = {}; }
  const Node& focus() const { return focused; }

  /// Cancels the touch under way and ignores the finger, or listens to it again.
  void setEnabled(bool enable);

 private:
  struct Press {
    Touch began;
    std::vector<Node> reached;  ///< What lay under the finger, down to the node that claimed it.
    bool still = true;
  };

  void handle(TouchPhase phase, Point position);
  void begin(Point position);
  /// Answers the node that claimed it.
  Node dispatch(const Touch& touch);
  void dispatchTap(const Touch& touch, const std::vector<Node>& reached);

  Loop& loop;
  Stage& stage;
  std::vector<Touch> queued;
  std::optional<Press> press;
  Node focused;
  bool enabled = true;
};

}  // namespace ossivar
