// Tells Apple's devices apart by their architecture string. Nothing in the game depends on it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace ossivar {

struct DeviceInfo;

struct AppleDevice {
  std::string architecture, model;
  std::string formFactor;  ///< "tablet" or "handheld".
  bool camera = true;
  int width = 0, height = 0;  ///< Pixels.
  int scale = 1;
  bool wide = false, simulator = false;
  bool operator==(const AppleDevice&) const = default;
};

using IosAnswer = std::variant<std::string, int, bool, std::pair<int, int>, AppleDevice>;

/// Answers the first of these words that `param` contains: "form", "scale", "arch", "real" (the model), "cam", "res"
/// (width and height), "wide", "sim". With none of them, the whole description.
IosAnswer iOSinfo(const DeviceInfo& device, std::string_view param = {});

}  // namespace ossivar
