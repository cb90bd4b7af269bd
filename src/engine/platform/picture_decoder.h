// Turns picture files into pixels that are ready for a texture, on threads of its own, so that drawing need not wait
// for them. It knows nothing of GL: the drawing thread makes the textures. The renderer owns it; a picture asked for
// last is decoded first, since it is wanted now, and those still waiting when it is destroyed are dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sdl.h"

namespace ossivar {

/// A decoded picture, premultiplied, in the byte order that its texture takes, four bytes a pixel, top row first.
struct DecodedPicture {
  Surface pixels;  ///< Null when the file could not be decoded.
  bool opaque = false;
  SDL_Rect ink{};     ///< Where it is not transparent, in pixels.
  std::string error;  ///< Why it could not be decoded.
};

class PictureDecoder {
 public:
  using Result = std::shared_future<std::shared_ptr<const DecodedPicture>>;

  /// With blue before red in each pixel, or red first.
  explicit PictureDecoder(bool blueFirst);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// Starts on the file as soon as a thread is free, before all that was asked for earlier.
  Result decode(std::filesystem::path file);

 private:
  void work(const std::stop_token& stop);

  const bool blueFirst;
  std::mutex mutex;
  std::condition_variable_any wake;
  std::deque<std::packaged_task<std::shared_ptr<const DecodedPicture>()>> jobs;
  std::vector<std::jthread> threads;  ///< Last, so that they stop before what they use is gone.
};

}  // namespace ossivar
