/*
 * Turns UTF-8 into glyphs with pen positions. The text is decoded once, then a `Typesetter` breaks
 * it into lines and places the letters at one em size. Where the result is too wide or too tall, a
 * new `Typesetter` sets the whole text again at a smaller em. Typeface measurements come in ems
 * and are multiplied by that size here.
 */
#include <algorithm>
#include <string>

#include "engine/typefaces.h"

namespace ossivar {
namespace {

constexpr char32_t replacementLetter = 0xfffd;
constexpr double shrinkStep = 0.96;
// Shrinking stops at or just below this, so a text that is still too tall then is returned as it
// is.
constexpr double smallestEm = 4;

std::u32string decode(std::string_view utf8) {
  std::u32string letters;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    int following = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    // The mask keeps the lead byte's own bits. For the bytes c3 a9, c3 & 1f gives 3, and 3 << 6 |
    // 29 gives e9, the letter é. A stray continuation byte becomes the replacement letter.
    char32_t letter = following > 0 ? lead & (0x3f >> following) : lead < 0x80 ? lead : replacementLetter;
    for (; following > 0 && at < utf8.size() && (utf8[at] & 0xc0) == 0x80; --following)
      letter = letter << 6 | (utf8[at++] & 0x3f);
    // A sequence cut short gives one replacement letter, and the byte that broke it is read afresh
    // as a lead.
    letters += following > 0 ? replacementLetter : letter == '\t' ? ' ' : letter;
  }
  return letters;
}

class Typesetter {
 public:
  Typesetter(const TextStyle& style, Typefaces& typefaces, double em) : style(style), typefaces(typefaces), em(em) {}

  TextLayout set(std::u32string_view text) const {
    const std::vector<std::u32string_view> lines = breakLines(text);
    const Typefaces::LineMetrics metrics = typefaces.lineMetrics(style.typeface);
    // Starting from the wrap width makes a wrapped text at least that wide, so short lines are
    // aligned within it.
    TextLayout layout{{}, {style.wrapWidth, static_cast<double>(lines.size()) * metrics.height * em}, em};
    for (const auto line : lines) layout.size.width = std::max(layout.size.width, widthOf(line));

    const double share = style.align == Align::Left ? 0 : style.align == Align::Centre ? 0.5 : 1;
    double baseline = metrics.ascent * em;
    for (const auto line : lines) {
      // The share of the spare width that goes to the left: a centred line of 60 in a width of 100
      // starts at 20.
      double x = (layout.size.width - widthOf(line)) * share;
      for (size_t i = 0; i < line.size(); x += advanceAt(line, i++))
        if (line[i] != ' ') place(line[i], {x, baseline}, layout);
      baseline += metrics.height * em;
    }
    return layout;
  }

 private:
  void place(char32_t letter, Point pen, TextLayout& layout) const {
    for (const Typefaces::Stroke& stroke : typefaces.strokes(style.typeface, letter))
      layout.glyphs.push_back({stroke.glyph, pen + stroke.offset * em});
  }

  double advanceAt(std::u32string_view line, size_t i) const {
    return em * typefaces.advance(style.typeface, line[i], i + 1 < line.size() ? line[i + 1] : 0);
  }

  double widthOf(std::u32string_view line) const {
    double width = 0;
    for (size_t i = 0; i < line.size(); ++i) width += advanceAt(line, i);
    return width;
  }

  /// Where the first line of `text` ends. A word wider than a whole line is cut.
  size_t lineEnd(std::u32string_view text) const {
    const size_t paragraphEnd = std::min(text.find('\n'), text.size());
    if (style.wrapWidth <= 0) return paragraphEnd;
    double width = 0;
    for (size_t i = 0; i < paragraphEnd; ++i) {
      width += advanceAt(text, i);
      // The first letter is taken even if it is too wide. Otherwise a very narrow wrap would give
      // empty lines without end.
      if (width <= style.wrapWidth || i == 0) continue;
      const size_t blank = text.rfind(' ', i);
      return blank == std::u32string_view::npos ? i : blank;
    }
    return paragraphEnd;
  }

  std::vector<std::u32string_view> breakLines(std::u32string_view text) const {
    std::vector<std::u32string_view> lines;
    while (true) {
      const size_t end = lineEnd(text);
      lines.push_back(text.substr(0, end));
      if (end == text.size()) return lines;
      // The blank or newline at the break is dropped, but a cut word loses no letter. A newline at
      // the end of the text leaves an empty last line.
      text.remove_prefix(text[end] == ' ' || text[end] == '\n' ? end + 1 : end);
    }
  }

  const TextStyle& style;
  Typefaces& typefaces;
  double em;
};

}  // namespace

TextLayout layOut(std::string_view utf8, const TextStyle& style, Typefaces& typefaces) {
  const std::u32string text = decode(utf8);
  TextLayout layout = Typesetter(style, typefaces, style.size).set(text);
  // Without wrapping, width grows in step with the em, so one correction is enough: size 40 and
  // width 300 with a limit of 240 give 32.
  if (style.fitWidth > 0 && style.wrapWidth <= 0 && layout.size.width > style.fitWidth)
    layout = Typesetter(style, typefaces, style.size * style.fitWidth / layout.size.width).set(text);
  // A smaller size moves the line breaks, so the height can only be found by trying.
  while (style.fitHeight > 0 && layout.size.height > style.fitHeight && layout.em > smallestEm)
    layout = Typesetter(style, typefaces, layout.em * shrinkStep).set(text);
  return layout;
}

}  // namespace ossivar
