#include "engine/platform/picture_cache.h"

#include <malloc.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/assets.h"
#include "engine/fault.h"

namespace ossivar {
namespace {

constexpr Duration keptUnused = 30s;
/// By then a scene has loaded its pictures, and GL has let go of those they replaced.
constexpr Duration settling = 500ms;
/// Enough for a level and the map, counted in screenfuls of the surface. Pictures on show are kept whatever their size.
constexpr double budgetInScreens = 12;
/// At least this much, for a small window whose pictures are no smaller.
constexpr std::size_t leastBudget = 32 << 20;
/// Of pictures decoded on the side, what one frame writes into textures: a few milliseconds of a software renderer.
constexpr std::size_t uploadPerFrame = 4 << 20;
/// Pictures decoded on the side at once. More would only wait, as decoded pixels, for their turn to be uploaded.
constexpr int mostDecodedAhead = 1;
/// Down to this share of its size, bilinear sampling still reads every pixel of a picture.
constexpr double leastScale = 0.52;
constexpr std::size_t mostHalvings = 5, mostSheetHalvings = 2;
constexpr int starPixels = 256;

bool isReady(const PictureDecoder::Result& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

PictureCache::PictureCache(Gpu& gpu) : gpu(gpu), decoder(texturesTakeBlueFirst()) {}

void PictureCache::beginFrame(Duration time, bool useDoubleResolution, Size surface) {
  wanted.clear();
  if (useDoubleResolution != doubleResolution) pictures.clear();
  doubleResolution = useDoubleResolution;
  budget = std::max(leastBudget, static_cast<std::size_t>(budgetInScreens * 4 * surface.width * surface.height));
  // Measured at the last frame, so that a long run of undrawn steps does not drop what is still on show.
  std::erase_if(pictures, [this](const auto& entry) { return now - entry.second.lastUsed > keptUnused; });
  lastFrame = std::exchange(now, time);
  if (trimDue && now >= *trimDue) {
    malloc_trim(0);
    trimDue.reset();
  }
}

Paint PictureCache::paint(const Asset& asset, Size shown, Kind kind) {
  Picture& picture = entryFor(asset, true);
  if (picture.decoding) {
    wanted.push_back(&picture);
    return {.color = transparent};
  }
  if (!picture.error.empty()) throw Fault(std::exchange(picture.error, {}));
  return picture.sizes.empty() ? Paint{.color = transparent} : fitting(picture, shown, kind);
}

void PictureCache::prefetch(const Asset& asset) { entryFor(asset, false); }

PictureCache::Picture& PictureCache::entryFor(const Asset& asset, bool needed) {
  const auto [entry, isNew] = pictures.try_emplace(&asset);
  Picture& picture = entry->second;
  picture.lastUsed = now;
  if (isNew) {
    picture.file = doubleResolution ? asset.doubleResolution.value_or(asset.file) : asset.file;
    picture.early = true;
    picture.arrival = arrivals++;
  }
  if (needed && picture.early) startDecoding(picture);
  return picture;
}

void PictureCache::startDecoding(Picture& picture) {
  picture.early = false;
  // Its pixels take as much memory as its texture will, and wait beside the textures until their turn to be uploaded,
  // so room is made for them now rather than at the upload.
  if (const std::optional<Size> size = readPictureSize(picture.file))
    makeRoom(static_cast<std::size_t>(4 * size->width * size->height));
  picture.decoding = decoder.decode(picture.file);
}

void PictureCache::finishWanted() {
  for (Picture* picture : std::exchange(wanted, {})) {
    std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    if (picture->decoding) upload(*picture, unlimited);
  }
}

// Only for pictures asked for in this frame: what the budget may drop has gone out of use, and is left alone.
void PictureCache::uploadSome() {
  // In the order they were first asked for. The map's order is by address, and so follows the layout of the heap, which
  // any allocation made elsewhere beforehand rearranges.
  std::vector<Picture*> used;
  for (auto& [asset, picture] : pictures)
    if (picture.lastUsed == now) used.push_back(&picture);
  std::ranges::sort(used, {}, &Picture::arrival);

  std::size_t allowance = uploadPerFrame;
  int ahead = 0;
  for (Picture* picture : used) {
    if (picture->decoding && allowance > 0 && isReady(*picture->decoding)) upload(*picture, allowance);
    ahead += picture->decoding ? 1 : 0;
  }
  for (Picture* picture : used)
    if (picture->early && ahead < mostDecodedAhead) {
      startDecoding(*picture);
      ++ahead;
    }
}

void PictureCache::upload(Picture& picture, std::size_t& allowance) {
  const std::shared_ptr<const DecodedPicture> decoded = picture.decoding->get();
  if (!decoded->pixels) {
    picture.error = "cannot decode " + picture.file.string() + ": " + decoded->error;
    picture.decoding.reset();
    return;
  }
  const SDL_Surface& pixels = *decoded->pixels;
  if (picture.sizes.empty()) {
    trimDue = now + settling;
    makeRoom(std::size_t{4} * pixels.w * pixels.h);
    picture.opaque = decoded->opaque;
    picture.sizes = {std::make_shared<Texture>(pixels.w, pixels.h)};
    const SDL_Rect& ink = decoded->ink;
    const Transform toShare = stretching(picture.sizes.front()->area(), wholeTexture);
    picture.ink = toShare(Rect::centred({ink.w, ink.h}, {ink.x + ink.w / 2.0, ink.y + ink.h / 2.0}));
  }
  const auto rowBytes = static_cast<std::size_t>(pixels.pitch);
  const auto left = static_cast<std::size_t>(pixels.h - picture.rowsWritten);
  const auto rows = static_cast<int>(std::clamp<std::size_t>(allowance / rowBytes, 1, left));
  picture.sizes.front()->writeRows(pixels, picture.rowsWritten, rows);
  picture.rowsWritten += rows;
  allowance -= std::min(allowance, rows * rowBytes);
  if (picture.rowsWritten == pixels.h) picture.decoding.reset();  // the texture now holds the only copy
}

Paint PictureCache::sunbeams(Size shown) {
  if (star.sizes.empty()) star.sizes = {gpu.bake(starPixels, starPixels, {-1, -1, 1, 1}, {Shader::Sunbeams})};
  return fitting(star, shown, Kind::Image);
}

std::size_t PictureCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [asset, picture] : pictures)
    for (const SharedTexture& texture : picture.sizes) total += texture->bytes();
  for (const SharedTexture& texture : star.sizes) total += texture->bytes();
  return total;
}

void PictureCache::makeRoom(std::size_t wanted) {
  const std::size_t before = pictures.size();
  while (bytes() + wanted > budget) {
    // Of those last used together, the one asked for last goes first: the first asked for are the title's, which the
    // game comes back to.
    const auto oldest = std::ranges::min_element(pictures, [](const auto& x, const auto& y) {
      return std::tie(x.second.lastUsed, y.second.arrival) < std::tie(y.second.lastUsed, x.second.arrival);
    });
    if (oldest->second.lastUsed >= lastFrame) break;
    pictures.erase(oldest);
  }
  if (pictures.size() < before) malloc_trim(0);  // the holes they leave in the heap seldom fit the next picture
}

Paint PictureCache::fitting(Picture& picture, Size shown, Kind kind) {
  const std::size_t last = kind == Kind::Sheet ? mostSheetHalvings : mostHalvings;
  for (std::size_t level = 0;; ++level) {
    const Texture& texture = *picture.sizes[level];
    const double spread =
        (level == 0 ? 0.5 : 2.0) / std::min(texture.width, texture.height);  // by sampling and halving
    Paint paint{.shader = Shader::Picture,
                .texture = picture.sizes[level],
                .opaque = picture.opaque,
                .ink = picture.ink.grown(spread)};
    if (level == last || shown.width >= texture.width * leastScale || shown.height >= texture.height * leastScale)
      return paint;
    if (level + 1 == picture.sizes.size())
      picture.sizes.push_back(gpu.bake((texture.width + 1) / 2, (texture.height + 1) / 2, wholeTexture, paint));
  }
}

}  // namespace ossivar
