// The pictures that have been drawn lately, as textures. A file is decoded on the side when a scene says it will show
// it, or when it first comes close to being shown, and its texture is filled a bounded share a frame. A picture that
// a frame needs and that is not whole yet is finished before that frame is drawn, so none appears late or in part.
// A picture is dropped when it has long been unused, or sooner when its memory is needed for another.
//
// A picture drawn at much less than its size would shimmer, so halved copies are made as they are needed. Choosing one
// for a whole quad is far cheaper on a software renderer than mipmaps, and works for any size of picture.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/platform/gpu.h"
#include "engine/platform/picture_decoder.h"
#include "engine/time.h"

namespace ossivar {

class PictureCache {
 public:
  /// A sheet is halved only so often, or its frames would run into each other.
  enum class Kind { Image, Sheet };

  explicit PictureCache(Gpu& gpu);

  /// Drops what has gone unused, says which files to draw from now on, and sizes the memory budget to a surface of
  /// that many pixels.
  void beginFrame(Duration time, bool useDoubleResolution, Size surface);

  /// The paint for a file whose whole picture would be `shown` pixels large. While the picture is not whole, it is
  /// invisible and the frame is `waiting`. One that cannot be decoded is a fault the first time, and invisible
  /// afterwards.
  Paint paint(const Asset& asset, Size shown, Kind kind = Kind::Image);
  /// Has a picture that is about to be shown decoded on the side. It counts as used.
  void prefetch(const Asset& asset);
  /// This frame has asked for a picture that is not whole.
  bool waiting() const { return !wanted.empty(); }
  /// Completes every picture that this frame has asked for, waiting for its decoding where it must.
  void finishWanted();
  /// Fills the textures of pictures decoded on the side, as far as one frame's share goes.
  void uploadSome();
  /// The sunbeams fill, which is drawn too often to be computed every time.
  Paint sunbeams(Size shown);

  std::size_t bytes() const;

 private:
  struct Picture {
    std::vector<SharedTexture> sizes;  ///< Each half as large as the one before.
    bool opaque = false;
    Rect ink = wholeTexture;  ///< The share of it that is not transparent.
    Duration lastUsed{};
    std::filesystem::path file;
    std::optional<PictureDecoder::Result> decoding;  ///< Until its texture is whole.
    int rowsWritten = 0;
    bool early = false;       ///< Asked for before it was needed; not yet handed to the decoder.
    std::size_t arrival = 0;  ///< How many pictures were asked for before it.
    std::string error;        ///< Not yet raised.
  };

  Picture& entryFor(const Asset& asset, bool needed);
  void startDecoding(Picture& picture);
  /// Writes as many rows as `allowance` bytes hold, and takes them from it.
  void upload(Picture& picture, std::size_t& allowance);
  /// Drops the pictures that have gone longest unused, until that many more bytes fit the budget.
  void makeRoom(std::size_t wanted);
  Paint fitting(Picture& picture, Size shown, Kind kind);

  Gpu& gpu;
  PictureDecoder decoder;
  Duration now{}, lastFrame{};
  std::optional<Duration> trimDue;  ///< When to give the memory that loading has freed back to the system.
  bool doubleResolution = false;
  std::size_t budget = 0;
  std::size_t arrivals = 0;
  std::map<const Asset*, Picture> pictures;
  std::vector<Picture*> wanted;  ///< By this frame, and not whole.
  Picture star;
};

}  // namespace ossivar
