/*
 * Builds the sprite sets that a board draws from and binds its sounds to their files. The helpers
 * spell out frame names in playing order, and the `BoardArt` constructor hands these lists to
 * `Sheets`, once for each colour in the case of the skulls. Other code asks for a sequence by its
 * name, as `flyingChains` does with "chainbreak", so a name changed here has to change there too.
 */
#include "tilemap/board_art.h"

#include "interface/figures.h"

namespace ossivar::tilemap {
namespace {

/// "chain", {1, 2} gives "chain1", "chain2". The number 0 stands for the bare name.
std::vector<std::string> numbered(const std::string& name, const std::vector<int>& numbers) {
  std::vector<std::string> frames;
  frames.reserve(numbers.size());
  // Order and repeats are kept: {0, 0, 2} gives the bare name twice and then the one ending in 2.
  for (const int number : numbers) frames.push_back(number == 0 ? name : name + std::to_string(number));
  return frames;
}

std::vector<NamedSequence> artSequences() {
  return {
      {"chainbreak", numbered("chain", {1, 2, 3}), 500ms},
      {"flameblock", {"flameblockerc", "flameblockerb", "flameblocker", "flameblocker", "flameblockerb"}, 1000ms},
      {"ossivar", {"ossivar1"}},
  };
}

std::vector<NamedSequence> spawnerSequences() {
  return {
      {"spawn", numbered("spawnskull", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 75ms, 1},
      {"rest", numbered("spawnskull", {0, 0, 2, 3, 4, 5, 4, 3, 2}), 1000ms},
  };
}

// Growing lava churns, in three phases so that neighbours are out of step; old lava lies still.
std::vector<NamedSequence> lavaSequences() {
  // The same eleven frames, begun at 1, 5 and 9.
  std::vector<NamedSequence> sequences = {
      {"lava1", numbered("lava", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 2000ms},
      {"lava2", numbered("lava", {5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4}), 2000ms},
      {"lava3", numbered("lava", {9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8}), 2000ms},
      {"lavabal", numbered("lavabal", {1, 2, 3, 4, 5}), 500ms},
  };
  // Sequences of a single frame. The added "s" keeps them apart from the moving ones: "lava3s"
  // shows just the frame "lava3", while "lava3" is the third phase.
  for (const std::string& frame : numbered("lava", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
    sequences.push_back({frame + "s", {frame}});
  return sequences;
}

}  // namespace

std::vector<SpriteSet> colourSets(Sheets& sheets, const std::vector<std::string>& sheetinfo,
                                  const std::vector<std::string>& imagesheets,
                                  const std::vector<NamedSequence>& sequences) {
  std::vector<SpriteSet> sets;
  for (std::size_t colour = 0; colour < sheetinfo.size(); ++colour) {
    const SpriteSet set = sheets.spriteSet(sheetinfo[colour], sequences);
    // A colour without an entry in `imagesheets` falls back on the image that its own sheet names.
    // With four sheets and three images, the fourth colour does so.
    sets.emplace_back(colour < imagesheets.size() ? imagesheets[colour] : set->image, set->sheet, set->sequences);
  }
  return sets;
}

BoardArt::BoardArt(Sheets& sheets, const std::vector<std::string>& sheetinfo,
                   const std::vector<std::string>& imagesheets)
    : myImageSheet(colourSets(sheets, sheetinfo, imagesheets, skullSequences())),
      ossivarSheet(sheets.spriteSet("sprites.ossivar", artSequences())),
      spawnskullSheet(sheets.spriteSet("sprites.spawnskull", spawnerSequences())),
      lavaSheet(sheets.spriteSet("sprites.lava", lavaSequences())),
      crystalSheet(sheets.spriteSet("sprites.crystalskull")) {}

Sprite BoardArt::addCellPicture(const Group& parent, std::string_view sequence) const {
  // The sprite already belongs to `parent`. The caller needs the handle only to change or remove
  // it later, as `blockers::create` does by storing it in the layer.
  return parent.addSprite(ossivarSheet, sequence).scaled(cellPictureXScale, cellPictureYScale);
}

SoundTable::SoundTable(Engine& engine)
    : mySound1(engine, "audio/Bones.wav"),
      mySound2(engine, "audio/BonesShuffle.wav"),
      mySound3(engine, "audio/Pain.wav"),
      mySound4(engine, "audio/Chains.wav"),
      mySound5(engine, "audio/Knock.mp3"),
      mySound6(engine, "audio/Dragon.mp3"),
      mySound7(engine, "audio/Falling.wav") {}

}  // namespace ossivar::tilemap
