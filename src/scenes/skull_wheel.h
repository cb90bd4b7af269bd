// The wheel of the bonus scene, which builds itself one skull at a time. Each skull rides on a motor-driven gear at the
// end of a beam, and the beams turn about the group's origin, one way and the other by turns.
#pragma once

#include <deque>

#include "engine/physics.h"
#include "engine/scope.h"

namespace ossivar {

class SkullWheel {
 public:
  struct Beam {
    Image image;
    int rdir = 1;        ///< Its direction: 1 clockwise, -1 anticlockwise.
    Image gear1 = {};    ///< The gear at its end.
    Sprite skull1 = {};  ///< The skull on that gear.
    Joint gearJoint = {}, skullJoint = {};
    Task bt = {};  ///< Turns it, a degree a frame.
  };

  /// `onComplete` comes when the last of the skulls has been pinned.
  SkullWheel(Engine& engine, const Group& group, SpriteSet skullArt, int skullsfound, Callback onComplete);

  /// Stops the building and the turning, and removes what has been built.
  void dismantle();

  /// Skulls put on the wheel so far.
  int skullcnt() const { return placed; }
  const std::deque<Beam>& beams() const { return built; }

  const Group group;

 private:
  void createbeam();
  void creategears(Beam& beam);
  void createskull(Beam& beam);
  void attachskull(Beam& beam);

  Physics& physics;
  Scope scope;
  SpriteSet skullArt;
  int skullsfound;
  Callback onComplete;
  std::deque<Beam> built;  // not a vector: the steps hold on to their beam
  int placed = 0;
};

}  // namespace ossivar
