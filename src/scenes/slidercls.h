// The old map's row of level tokens. It shows a few at a time; a swipe along it brings the next few, and a tap picks
// one. Slides are numbered from 1.
#pragma once

#include "engine/scope.h"

namespace ossivar {

class Sheets;

class slidercls {
 public:
  /// Centred on the group's origin. `levels` holds each slide's level number.
  slidercls(Engine& engine, Sheets& sheets, const Group& group, const std::vector<int>& levels,
            std::function<void(int slide)> onPick);

 private:
  void onTouch(const Touch& touch);
  void turnPage(int step);

  Engine& engine;
  Scope scope;
  Group window, row;
  Swipe swipe;
  int slideCount;
  int page = 0;
  std::function<void(int)> onPick;
};

}  // namespace ossivar
