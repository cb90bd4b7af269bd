#include "engine/platform/picture_cache.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <utility>

#include "engine/assets.h"
#include "engine/fault.h"
#include "engine/platform/sdl.h"

namespace ossivar {
namespace {

constexpr Duration keptUnused = 30s;
/// By then a scene has loaded its pictures, and GL has let go of those they replaced.
constexpr Duration settling = 500ms;
/// Enough for a level and the map. Pictures on show are kept whatever their size.
constexpr std::size_t budget = 32 << 20, doubleResolutionBudget = 4 * budget;
/// Down to this share of its size, bilinear sampling still reads every pixel of a picture.
constexpr double leastScale = 0.52;
constexpr std::size_t mostHalvings = 5, mostSheetHalvings = 2;
constexpr int starPixels = 256;

}  // namespace

void PictureCache::beginFrame(Duration time, bool useDoubleResolution) {
  if (useDoubleResolution != doubleResolution) pictures.clear();
  doubleResolution = useDoubleResolution;
  // Measured at the last frame, so that a long run of undrawn steps does not drop what is still on show.
  std::erase_if(pictures, [this](const auto& entry) { return now - entry.second.lastUsed > keptUnused; });
  lastFrame = std::exchange(now, time);
  if (trimDue && now >= *trimDue) {
    malloc_trim(0);
    trimDue.reset();
  }
}

Paint PictureCache::paint(const Asset& asset, Size shown, Kind kind) {
  const auto [entry, isNew] = pictures.try_emplace(&asset);
  Picture& picture = entry->second;
  picture.lastUsed = now;
  if (isNew) load(picture, doubleResolution ? asset.doubleResolution.value_or(asset.file) : asset.file);
  return picture.sizes.empty() ? Paint{.color = transparent} : fitting(picture, shown, kind);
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

void PictureCache::load(Picture& picture, const std::string& file) {
  const Surface decoded(IMG_Load(file.c_str()));
  if (!decoded) throw Fault("cannot decode " + file + ": " + IMG_GetError());
  trimDue = now + settling;
  makeRoom(std::size_t{4} * decoded->w * decoded->h);
  picture.opaque = !decoded->format->Amask && !decoded->format->palette && !SDL_HasColorKey(decoded.get());
  picture.sizes = {std::make_shared<Texture>(decoded->w, decoded->h)};
  picture.sizes.front()->write(*decoded);
  const SDL_Rect ink = inkOf(*decoded);
  const Transform toShare = stretching(picture.sizes.front()->area(), wholeTexture);
  picture.ink = toShare(Rect::centred({ink.w, ink.h}, {ink.x + ink.w / 2.0, ink.y + ink.h / 2.0}));
}

void PictureCache::makeRoom(std::size_t wanted) {
  const std::size_t before = pictures.size();
  while (bytes() + wanted > (doubleResolution ? doubleResolutionBudget : budget)) {
    const auto oldest = std::ranges::min_element(pictures, {}, [](const auto& entry) { return entry.second.lastUsed; });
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
