// The story of Ossivar and the crystal skulls, as the bonus scene tells it: a few words for each skull, and a farewell.
#pragma once

#include <string>

namespace ossivar::story {

inline constexpr int skullCount = 12;

/// Told when that skull, from 1 to `skullCount`, has been found.
std::string ofSkull(int number);
std::string farewell();

}  // namespace ossivar::story
