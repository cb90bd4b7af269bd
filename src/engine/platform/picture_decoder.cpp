#include "engine/platform/picture_decoder.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>

#include "engine/platform/texture.h"

namespace ossivar {
namespace {

/// Two threads decode a scene's pictures in about half the time, leave the renderer its cores, and hold no more than
/// two decoded pictures at once beside the textures.
constexpr unsigned mostThreads = 2;
/// Blocks from this size up are mapped on their own: the usual starting threshold, kept.
constexpr int mappedBlocks = 128 << 10;

/// In place for pixels of four bytes, since a second copy of a large sheet would be the peak of the game's memory.
Surface premultiplied(Surface decoded, bool blueFirst) {
  if (!isRedFirst(*decoded)) {
    Surface converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    decoded = std::move(converted);
    if (!decoded) return nullptr;
  }
  const bool inPlace = decoded->format->BytesPerPixel == 4;
  Surface target(inPlace ? nullptr
                         : SDL_CreateRGBSurfaceWithFormat(0, decoded->w, decoded->h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!inPlace && !target) return nullptr;
  const SDL_Surface& from = *decoded;
  const SDL_Surface& to = inPlace ? *decoded : *target;
  for (int y = 0; y < from.h; ++y) {
    const auto* in = static_cast<const Uint8*>(from.pixels) + static_cast<std::ptrdiff_t>(y) * from.pitch;
    auto* out = static_cast<Uint8*>(to.pixels) + static_cast<std::ptrdiff_t>(y) * to.pitch;
    premultiplyRow(in, from.format->BytesPerPixel, {out, std::size_t{4} * from.w}, blueFirst);
  }
  return inPlace ? std::move(decoded) : std::move(target);
}

std::shared_ptr<const DecodedPicture> decodeFile(const std::filesystem::path& file, bool blueFirst) {
  auto picture = std::make_shared<DecodedPicture>();
  Surface decoded(IMG_Load(file.c_str()));
  if (!decoded) {
    picture->error = IMG_GetError();
    return picture;
  }
  picture->opaque = !decoded->format->Amask && !decoded->format->palette && !SDL_HasColorKey(decoded.get());
  picture->ink = inkOf(*decoded);
  picture->pixels = premultiplied(std::move(decoded), blueFirst);
  if (!picture->pixels) picture->error = SDL_GetError();
  return picture;
}

}  // namespace

PictureDecoder::PictureDecoder(bool blueFirst) : blueFirst(blueFirst) {
  // Pictures pass through in blocks of megabytes, freed soon after. Each is mapped on its own, and so given back to
  // the system as it is freed, only while the threshold for that stays fixed; left to itself, it rises to the size of
  // the last block freed, and the next pictures leave holes in the heap that seldom fit the one after.
  mallopt(M_MMAP_THRESHOLD, mappedBlocks);
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);  // here, since the threads must not race to load the codecs
  const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1U, mostThreads);
  for (unsigned k = 0; k < count; ++k) threads.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

PictureDecoder::~PictureDecoder() {
  for (std::jthread& thread : threads) thread.request_stop();
  wake.notify_all();
  threads.clear();
}

PictureDecoder::Result PictureDecoder::decode(std::filesystem::path file) {
  std::packaged_task<std::shared_ptr<const DecodedPicture>()> job(
      [file = std::move(file), blueFirst = blueFirst] { return decodeFile(file, blueFirst); });
  Result result = job.get_future().share();
  {
    const std::scoped_lock lock(mutex);
    jobs.push_front(std::move(job));
  }
  wake.notify_one();
  return result;
}

void PictureDecoder::work(const std::stop_token& stop) {
  while (true) {
    std::packaged_task<std::shared_ptr<const DecodedPicture>()> job;
    {
      std::unique_lock lock(mutex);
      if (!wake.wait(lock, stop, [this] { return !jobs.empty(); })) break;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    job();
  }
  SDL_TLSCleanup();  // SDL keeps its error messages per thread, and frees them itself only on threads of its own
}

}  // namespace ossivar
