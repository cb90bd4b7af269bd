// A window onto content taller than itself. The content follows the finger up and down, glides on after a flick and
// stops dead at either end. It has no background and no scroll bar. Its nodes go with its owner.
#pragma once

#include "engine/scope.h"

namespace ossivar {

class ScrollView {
 public:
  /// `frame` is in the parent's coordinates; the content's origin starts at its top-left corner.
  ScrollView(Engine& engine, const Group& parent, const Rect& frame, double scrollHeight);
  ~ScrollView() { view.remove(); }

  /// The content's y: 0 with its top in view, negative further down.
  double offset() const { return content->y; }
  /// Travels to that offset, or as near as the ends allow. The finger may take the content out of its hands on the
  /// way; `onComplete` comes when the time is up either way.
  void scrollTo(double target, Duration time, Callback onComplete = {});

  const Group view;     ///< Centred on the frame.
  const Group content;  ///< Whatever is put here scrolls, and keeps the touches that it claims.
  /// Hears of every touch that reaches the view, and answers true to keep it from scrolling.
  std::function<bool(const Touch&)> listener;

 private:
  struct Sample {
    Duration time;
    double y;
  };

  void handle(const Touch& touch);
  void drag(const Touch& touch);
  double fingerSpeed() const;
  void glide(double speed);
  double withinEnds(double wanted) const;

  Engine& engine;
  Scope scope;
  double lowestOffset;
  std::vector<Sample> trail;  ///< Where the finger has lately been; empty unless it is dragging.
  Task motion;                ///< The glide or the timed scroll.
};

}  // namespace ossivar
