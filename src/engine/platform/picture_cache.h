// The pictures that have been drawn lately, as textures. A file is decoded when it is first drawn and dropped when it
// has long been unused, or sooner when its memory is needed for another.
//
// A picture drawn at much less than its size would shimmer, so halved copies are made as they are needed. Choosing one
// for a whole quad is far cheaper on a software renderer than mipmaps, and works for any size of picture.
#pragma once

#include <map>
#include <vector>

#include "engine/platform/gpu.h"
#include "engine/time.h"

namespace ossivar {

class PictureCache {
 public:
  /// A sheet is halved only so often, or its frames would run into each other.
  enum class Kind { Image, Sheet };

  explicit PictureCache(Gpu& gpu) : gpu(gpu) {}

  /// Drops what has gone unused, and says which files to draw from now on.
  void beginFrame(Duration time, bool useDoubleResolution);

  /// The paint for a file whose whole picture would be `shown` pixels large. One that cannot be decoded is a fault the
  /// first time, and invisible afterwards.
  Paint paint(const Asset& asset, Size shown, Kind kind = Kind::Image);
  /// The sunbeams fill, which is drawn too often to be computed every time.
  Paint sunbeams(Size shown);

  std::size_t bytes() const;

 private:
  struct Picture {
    std::vector<SharedTexture> sizes;  ///< Each half as large as the one before.
    bool opaque = false;
    Rect ink = wholeTexture;  ///< The share of it that is not transparent.
    Duration lastUsed{};
  };

  void load(Picture& picture, const std::string& file);
  /// Drops the pictures that have gone longest unused, until that many more bytes fit the budget.
  void makeRoom(std::size_t wanted);
  Paint fitting(Picture& picture, Size shown, Kind kind);

  Gpu& gpu;
  Duration now{}, lastFrame{};
  std::optional<Duration> trimDue;  ///< When to give the memory that loading has freed back to the system.
  bool doubleResolution = false;
  std::map<const Asset*, Picture> pictures;
  Picture star;
};

}  // namespace ossivar
