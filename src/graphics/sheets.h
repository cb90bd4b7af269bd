// The descriptors of the image sheets, which the baker writes beside each sheet's image. Code names pictures; frame
// numbers pass only from here to the engine. A running game owns one `Sheets`. Sizes are content units.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sheet.h"

namespace ossivar {

/// The descriptor of one sheet: where its frames lie, and what they are called.
struct SheetInfo {
  SheetOptions sheet;                                  ///< What the engine needs to cut the image.
  std::map<std::string, int, std::less<>> frameIndex;  ///< The number, from 1, of every frame name.

  const SheetOptions& getSheet() const { return sheet; }

  /// The number of the frame with exactly this name, if this sheet has one.
  std::optional<int> getFrameIndex(std::string_view name) const;
};

/// A sequence whose frames are given by name.
struct NamedSequence {
  std::string name;
  std::vector<std::string> frames;
  std::chrono::duration<double, std::milli> time = {};  ///< One pass; zero for a still picture.
  int loopCount = 0;                                    ///< Passes before it rests on its last frame; 0 is endless.
};

/// Every sheet, by module name: "sprites.joker" describes the image "sprites/joker.png".
class Sheets {
 public:
  explicit Sheets(std::filesystem::path assetsFolder);

  /// Reads the descriptor at the first request and keeps it. Throws a `Fault` if there is no such sheet.
  const SheetInfo& get(std::string_view module);

  /// Pairs the sheet with its image. The set holds `sequences`, less the frames that the sheet lacks, followed by a
  /// still for every frame whose name they have not taken, so callers list only what is animated or renamed.
  SpriteSet spriteSet(std::string_view module, const std::vector<NamedSequence>& sequences = {});

 private:
  std::filesystem::path assetsFolder;
  std::map<std::string, SheetInfo, std::less<>> descriptors;
};

}  // namespace ossivar
