// Image sheets and the sequences cut from them. All sizes are pixels of the normal-resolution image, which equal
// content units. Sprite sets are cheap to copy and share their data.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ossivar {

/// One picture of a sheet.
struct SheetFrame {
  /// The full box of a frame whose transparent margins were cut away.
  struct Trim {
    int sourceX = 0, sourceY = 0;           ///< Where the stored pixels sit in the box.
    int sourceWidth = 0, sourceHeight = 0;  ///< The size of the box.
    bool operator==(const Trim&) const = default;
  };

  int x = 0, y = 0;           ///< Top-left corner of the stored pixels in the image.
  int width = 0, height = 0;  ///< Size of the stored pixels.
  std::optional<Trim> trim = {};
  /// The asset path of a finer picture of the stored pixels, for a frame that is shown enlarged; or empty.
  std::string closeUp = {};

  int logicalWidth() const { return trim ? trim->sourceWidth : width; }
  int logicalHeight() const { return trim ? trim->sourceHeight : height; }
  bool operator==(const SheetFrame&) const = default;
};

/// Where the frames lie in a sheet's image.
struct SheetOptions {
  std::vector<SheetFrame> frames;  ///< Frame number k is `frames[k - 1]`.
  int sheetContentWidth = 0;
  int sheetContentHeight = 0;
};

/// A named run of frames, shown in equal slices of its time. It may have no frames, and then shows nothing.
struct Sequence {
  std::string name;
  std::vector<int> frames;                         ///< Frame numbers, from 1.
  std::chrono::duration<double, std::milli> time;  ///< One pass; zero for a still picture.
  int loopCount = 0;                               ///< Passes before it rests on its last frame; 0 is endless.
};

/// An image sheet with its sequence list: what a sprite is made from.
class SpriteSet {
 public:
  struct Data {
    std::string image;  ///< Asset path, such as "sprites/joker.png".
    SheetOptions sheet;
    std::vector<Sequence> sequences;
  };

  SpriteSet() = default;
  SpriteSet(std::string image, SheetOptions sheet, std::vector<Sequence> sequences)
      : data(std::make_shared<Data>(Data{std::move(image), std::move(sheet), std::move(sequences)})) {}

  explicit operator bool() const { return data != nullptr; }
  const Data* operator->() const { return data.get(); }

  /// The sequence of that name, or null.
  const Sequence* find(std::string_view name) const {
    for (const Sequence& sequence : data->sequences)
      if (sequence.name == name) return &sequence;
    return nullptr;
  }

 private:
  std::shared_ptr<const Data> data;
};

}  // namespace ossivar
