// A small synthesiser. It plays the recipes that art/sounds/README.md describes into mono samples from -1 to 1.
#pragma once

#include <string>
#include <vector>

namespace ossivar::bake {

inline constexpr int sampleRate = 44100;

using Samples = std::vector<double>;

/// The same recipe always gives the same samples. One that is malformed, silent or would clip is a failure.
Samples synthesise(const std::string& recipe);

}  // namespace ossivar::bake
