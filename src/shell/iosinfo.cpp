#include "shell/iosinfo.h"

#include <algorithm>
#include <array>

#include "engine/device.h"

namespace ossivar {
namespace {

struct SimulatorGuess {
  int pixels;
  std::string_view architecture;
};

constexpr std::array<SimulatorGuess, 5> simulatorGuesses{
    {{480, "iPhone2,1"}, {960, "iPhone4,1"}, {1136, "iPhone5,1"}, {1024, "iPad2,1"}, {2048, "iPad3,1"}}};

struct Model {
  std::string_view architecture, name;
  bool exact = false;  ///< The string must be this, not merely contain it.
  bool camera = true, wide = false;
};

/// The first row that matches names the model.
constexpr auto models = std::to_array<Model>({
    {"iPhone1,1", "iPhone"},
    {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3", "iPhone 4"},
    {"iPhone4", "iPhone 4S"},
    {.architecture = "iPhone5", .name = "iPhone 5", .wide = true},
    {.architecture = "iPad1", .name = "iPad", .camera = false},
    {.architecture = "iPad2,5", .name = "iPad mini", .exact = true},
    {.architecture = "iPad2,6", .name = "iPad mini", .exact = true},
    {.architecture = "iPad2,7", .name = "iPad mini", .exact = true},
    {"iPad2", "iPad 2"},
    {"iPad3", "iPad 3"},
    {"iPad4", "iPad 4"},
    {.architecture = "iPod1,1", .name = "iPod touch", .camera = false},
    {.architecture = "iPod2,1", .name = "iPod touch, 2nd gen", .camera = false},
    {.architecture = "iPod3,1", .name = "iPod touch, 3rd gen", .camera = false},
    {"iPod4,1", "iPod touch, 4th gen"},
    {.architecture = "iPod5,1", .name = "iPod touch, 5th gen", .wide = true},
    {"iP", "unknown iOS device"},
    {"", "non-iOS device"},
});

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::ranges::any_of(words, [text](std::string_view word) { return text.find(word) != text.npos; });
}

/// A simulator reports its host's architecture, so the device is guessed from the size of its screen.
std::string architectureOf(const DeviceInfo& device) {
  if (device.simulator && containsAny(device.model, {"iPhone", "iPad"}))
    for (const auto& guess : simulatorGuesses)
      if (guess.pixels == device.pixelWidth || guess.pixels == device.pixelHeight)
        return std::string(guess.architecture);
  return device.architecture;
}

AppleDevice identify(const DeviceInfo& device) {
  const std::string architecture = architectureOf(device);
  const Model& model = *std::ranges::find_if(models, [&](const Model& row) {
    return row.exact ? architecture == row.architecture : containsAny(architecture, {row.architecture});
  });
  const bool tablet = containsAny(architecture, {"iPad"});
  const bool retina = tablet ? containsAny(architecture, {"iPad3", "iPad4"})
                             : containsAny(architecture, {"iPhone3", "iPhone4", "iPhone5", "iPod4"});
  const int density = retina ? 2 : 1;
  AppleDevice found{.architecture = architecture,
                    .model = std::string(model.name),
                    .formFactor = tablet ? "tablet" : "handheld",
                    .camera = model.camera,
                    .width = (tablet ? 768 : 320) * density,
                    .height = (tablet ? 1024 : 480) * density,
                    .scale = (tablet ? 2 : 1) * density,
                    .wide = model.wide,
                    .simulator = device.simulator};
  if (containsAny(device.orientation, {"landscape"})) std::swap(found.width, found.height);
  return found;
}

}  // namespace

IosAnswer iOSinfo(const DeviceInfo& device, std::string_view param) {
  AppleDevice found = identify(device);
  const auto asks = [param](std::string_view word) { return containsAny(param, {word}); };
  if (asks("form")) return found.formFactor;
  if (asks("scale")) return found.scale;
  if (asks("arch")) return found.architecture;
  if (asks("real")) return found.model;
  if (asks("cam")) return found.camera;
  if (asks("res")) return std::pair(found.width, found.height);
  if (asks("wide")) return found.wide;
  if (asks("sim")) return found.simulator;
  return found;
}

}  // namespace ossivar
