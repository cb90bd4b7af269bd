/*
 * Assembles a level's token under a map group and prepares its art. Both factory functions go
 * through `build` and differ in the sequence for the disc and the ending of the star frames'
 * names. The disc is returned beside its group, so it can be addressed without searching the
 * group's children.
 */
#include "scenes/map_token.h"

#include <fmt/core.h>

#include "engine/time.h"
#include "graphics/sheets.h"
#include "interface/theme.h"
#include "shell/game_settings.h"

namespace ossivar {
namespace {

constexpr int mostStars = 3;

/// `family` ends the names of the star frames.
MapToken build(const Group& map, const SpriteSet& art, int level, const LevelProgress& entry, std::string_view sequence,
               std::string_view family) {
  const Group group = map.addGroup().at(entry.x, entry.y).scaled(MapToken::restingScale);
  const Sprite disc = group.addSprite(art, sequence);
  group->touchArea = Rect::centred(disc.size());
  // A count outside 1 to 3, such as 0, adds no star sprite. Two stars give the frame "star2" on a
  // plain token and "star2r" on a hidden level's.
  if (entry.star >= 1 && entry.star <= mostStars)
    group.addSprite(art, fmt::format("star{}{}", entry.star, family)).at(0, 24);
  group.addText(std::to_string(level), theme::text(25));
  return {group, disc};
}

}  // namespace

SpriteSet tokenArt(Sheets& sheets) {
  return sheets.spriteSet("sprites.token",
                          {{"token", {"token1"}},
                           {"pulse", {"token1", "token2", "token3", "token4", "token5"}, 1500ms},
                           {"pulser", {"token1r", "token2r", "token3r", "token4r", "token5r"}, 1500ms}});
}

MapToken MapToken::forLevel(const Group& map, const SpriteSet& art, int level, const LevelProgress& entry) {
  return build(map, art, level, entry, "token", "");
}

MapToken MapToken::forHiddenLevel(const Group& map, const SpriteSet& art, int level, const LevelProgress& entry) {
  // "token1r" is the first frame of "pulser", so a token with all its stars keeps the same look
  // but stands still.
  return build(map, art, level, entry, entry.star == mostStars ? "token1r" : "pulser", "r");
}

}  // namespace ossivar
