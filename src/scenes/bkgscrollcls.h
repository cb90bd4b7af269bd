// A background that sinks slowly and without end: two copies of a picture, each as large as the screen, which take
// turns.
#pragma once

#include <array>

#include "engine/scope.h"

namespace ossivar {

class bkgscrollcls {
 public:
  bkgscrollcls(Engine& engine, const Group& parent, std::string_view file);

  void start();
  void stop() { scope.cancelAll(); }

 private:
  void sink(Duration elapsed) const;

  Scope scope;
  Rect screen;
  std::array<Image, 2> copies;
};

}  // namespace ossivar
