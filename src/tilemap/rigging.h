// What the two kinds of skull that hang above the board have in common. Positions are in the board's flash layer,
// whose origin is the centre of column 1, row 1.
#pragma once

#include <string_view>

#include "engine/physics.h"
#include "engine/scope.h"
#include "engine/sound.h"

namespace ossivar::tilemap {

/// The name of a fireball's body: the only thing that frees a skull.
inline constexpr std::string_view fireballBodyName = "Fire Ball";

/// What hanging skulls use of their board, which must outlive them.
struct Rigging {
  // These sizes put a hanging skull between y 24 and 126, below the title and above row 3 on every screen, and make
  // fifteen links long enough to reach an anchor that has glided all the way out.
  static constexpr Size linkSize{22, 44};
  static constexpr double linkOverlap = 10;
  static constexpr double linkPitch = linkSize.height - linkOverlap;
  static constexpr double skullRadius = 50;

  double columnX(int column) const { return (column - 1) * columnWidth; }
  static Image addLinkPicture(const Group& group, Point position);
  Image addLink(Point position, const BodyOptions& body) const;
  /// A pivot that bends no more than a chain's links can against each other.
  Joint addStiffPivot(const Node& a, const Node& b, Point anchor) const;
  void push(const Node& skull, Point force) const;
  /// What a finger does to a skull: it swings and its chain rattles.
  void poke(const Node& skull) const;
  /// Vibrates and calls `onHit` whenever a fireball begins to touch the skull.
  Task onFireball(Scope& scope, const Node& skull, Callback onHit) const;
  /// Switches between additive and normal blending. `times` 0 is without end.
  static Task blink(Scope& scope, const Node& skull, Duration period, int times = 0);

  Engine& engine;
  Group flashDspgrp;                ///< The board's flash layer.
  double columnWidth = 100;         ///< Tile width plus spacing.
  bool vibrate = true;              ///< The player's setting.
  Sound chains = {}, falling = {};  ///< Silent when sounds are off.
};

}  // namespace ossivar::tilemap
