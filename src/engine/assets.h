// The folder of baked pictures and sounds, as one running game sees it. Nothing is decoded here: a game that is
// never drawn only learns that its files exist and how large its pictures are.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace ossivar {

/// One file of the folder. Its address is stable for the whole run, so it can serve as a cache key.
struct Asset {
  std::string name;  ///< As game code writes it: "images/BG2.jpg".
  std::filesystem::path file;
  std::optional<std::filesystem::path> doubleResolution;  ///< Its "@2x" twin.
};

/// The size in pixels of a PNG or JPEG file, read from its header. Nothing when it is neither.
std::optional<Size> readPictureSize(const std::filesystem::path& file);

class Assets {
 public:
  explicit Assets(std::filesystem::path folder) : folder(std::move(folder)) {}

  /// A missing file is a fault that names it.
  const Asset& get(std::string_view name);
  /// The size in pixels of a PNG or JPEG picture, which is its natural size in content units.
  Size pictureSize(std::string_view name);

  const std::filesystem::path folder;

 private:
  std::map<std::string, Asset, std::less<>> known;
  std::map<const Asset*, Size> sizes;
};

}  // namespace ossivar
