// Where the elements of the HUD stand, in content units. All of it is packed above the board's first row.
#pragma once

#include "engine/geometry.h"

namespace ossivar::hudLayout {

inline constexpr Point dial{107, 104};
inline constexpr Point targetPlate{107, 222};
inline constexpr double titleY = 81;
inline constexpr double movesY = 88;
inline constexpr double movesInset = 82;  ///< From the right edge to the middle of the moves plate.
inline constexpr double messageY = 206;
inline constexpr double messageMargin = 216;  ///< Kept free on either side, for the target plate and the menu's handle.

}  // namespace ossivar::hudLayout
