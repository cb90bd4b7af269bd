// Text styles, and the measurements that text is laid out with. Layout never depends on the device's resolution,
// so a game runs the same in any window and in none.
#pragma once

#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace ossivar {

enum class Typeface {
  PiecesOfEight,  ///< The game's own lettering: a role, which the platform fills with an installed face.
  System,
  SystemBold,
};

enum class Align { Left, Centre, Right };

struct TextStyle {
  double size = 38;  ///< Height of the em, in content units.
  Color color = white;
  Color outline = transparent;  ///< A rim around every letter, which keeps it legible over pictures.
  Typeface typeface = Typeface::PiecesOfEight;
  double wrapWidth = 0;  ///< Lines break at blanks to stay within this, and the text is this wide; 0: no wrapping.
  Align align = Align::Centre;
  double fitWidth = 0;   ///< A wider text shrinks to this width; 0: no limit.
  double fitHeight = 0;  ///< A taller text shrinks to this height; 0: no limit.
};

/// All measurements are in ems.
class Typefaces {
 public:
  struct LineMetrics {
    double ascent;  ///< From the top of a line to its baseline.
    double height;  ///< From one baseline to the next.
  };

  /// One glyph of a letter, and where it stands from the pen.
  struct Stroke {
    char32_t glyph;
    Point offset = {};
  };

  virtual ~Typefaces() = default;
  /// What to draw for a letter: nearly always its own glyph alone.
  virtual std::vector<Stroke> strokes(Typeface typeface, char32_t letter) = 0;
  virtual LineMetrics lineMetrics(Typeface typeface) = 0;
  /// How far the pen moves for `letter`, with its kerning against `next` (0 at the end of a line).
  virtual double advance(Typeface typeface, char32_t letter, char32_t next) = 0;
};

/// A text set in lines, in content units from its top-left corner.
struct TextLayout {
  struct Glyph {
    char32_t letter;
    Point pen;  ///< On the baseline.
  };

  std::vector<Glyph> glyphs;
  Size size;
  double em = 0;  ///< The style's size, or less where the text had to shrink.
};

TextLayout layOut(std::string_view utf8, const TextStyle& style, Typefaces& typefaces);

}  // namespace ossivar
