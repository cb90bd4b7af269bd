// A level's token on a map: the disc, the level's number, and the stars of its last play. It is a handle: the display
// tree owns its nodes.
#pragma once

#include "engine/node.h"

namespace ossivar {

class Sheets;
struct LevelProgress;

/// The token sheet, with the sequences "token", "pulse" and, for hidden levels, "pulser".
SpriteSet tokenArt(Sheets& sheets);

struct MapToken {
  static constexpr double restingScale = 1.5;

  /// At the entry's place on the map.
  static MapToken forLevel(const Group& map, const SpriteSet& art, int level, const LevelProgress& entry);
  /// The red token of an entry of `hscenes`. It pulses until the level has all three stars.
  static MapToken forHiddenLevel(const Group& map, const SpriteSet& art, int level, const LevelProgress& entry);

  Group group;
  Sprite disc;
};

}  // namespace ossivar
