// The colours and lettering of the whole game: a crypt at night, in bone, brass and violet-black. Every style has a
// dark rim, so that it reads over any picture. Sizes are content units.
#pragma once

#include "engine/typefaces.h"

namespace ossivar::theme {

inline constexpr Color bone = Color::hex(0xf4ead2);   ///< Ordinary text.
inline constexpr Color brass = Color::hex(0xf2c45a);  ///< Titles and the figures that matter.
inline constexpr Color ash = Color::hex(0xc4b8d6);    ///< Captions and asides.
inline constexpr Color blood = Color::hex(0xff5a4a);  ///< Warnings.
inline constexpr Color flame = Color::hex(0xffd93b);  ///< The yellow of highlights.
inline constexpr Color night = Color::hex(0x140b1f);  ///< Rims, shades, and text on a highlight.

/// One line, which shrinks if it is wider than `fitWidth` (0: no limit).
constexpr TextStyle text(double size, Color color = bone, double fitWidth = 0) {
  return {.size = size, .color = color, .outline = night, .fitWidth = fitWidth};
}

constexpr TextStyle title(double size, double fitWidth = 0) { return text(size, brass, fitWidth); }
constexpr TextStyle caption(double size, double fitWidth = 0) { return text(size, ash, fitWidth); }
constexpr TextStyle warning(double size, double fitWidth = 0) { return text(size, blood, fitWidth); }

/// Centred lines wrapped to `width`, which shrink if they are taller than `fitHeight` (0: no limit).
constexpr TextStyle paragraph(double size, double width, double fitHeight = 0, Color color = bone) {
  return {.size = size, .color = color, .outline = night, .wrapWidth = width, .fitHeight = fitHeight};
}

}  // namespace ossivar::theme
