// The pictures and sounds of one tile-map board, loaded when it is built and released with it.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sound.h"
#include "graphics/sheets.h"

namespace ossivar::tilemap {

/// One set for each colour: the frames that `sheetinfo` describes, cut from the image beside it in `imagesheets`.
std::vector<SpriteSet> colourSets(Sheets& sheets, const std::vector<std::string>& sheetinfo,
                                  const std::vector<std::string>& imagesheets,
                                  const std::vector<NamedSequence>& sequences);

struct BoardArt {
  BoardArt() = default;
  BoardArt(Sheets& sheets, const std::vector<std::string>& sheetinfo, const std::vector<std::string>& imagesheets);

  /// A picture of the art sheet, scaled to fill a cell.
  Sprite addCellPicture(const Group& parent, std::string_view sequence) const;

  std::vector<SpriteSet> myImageSheet;  ///< The skulls; colour k is entry k - 1.
  SpriteSet ossivarSheet;               ///< Glass, plates, armour, chains and the flame blocker.
  SpriteSet spawnskullSheet;            ///< The spawner.
  SpriteSet lavaSheet;                  ///< Lava cells, and the curtain of a block tile.
  SpriteSet crystalSheet;               ///< Crystal skulls.
};

inline constexpr double cellPictureXScale = 0.9, cellPictureYScale = 0.8;

/// All silent until they are loaded.
struct SoundTable {
  SoundTable() = default;
  explicit SoundTable(Engine& engine);

  Sound mySound1;  ///< Bones: a swap, or a shuffled tile landing.
  Sound mySound2;  ///< A shuffle.
  Sound mySound3;  ///< A cry: a power skull firing.
  Sound mySound4;  ///< Chains.
  Sound mySound5;  ///< A knock on a castle knocker.
  Sound mySound6;  ///< A dragon: a knocker breaking, or a crystal skull lost.
  Sound mySound7;  ///< A hanging skull falling.
};

}  // namespace ossivar::tilemap
