#include "engine/platform/installed_typefaces.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <unordered_map>

#include "engine/fault.h"

namespace ossivar {
namespace {

/// Faces are measured this large so that rounding to whole pixels does not show.
constexpr int measuringSize = 1000;

const char* patternFor(Typeface typeface) {
  switch (typeface) {
    case Typeface::PiecesOfEight: return "Oldania ADF Std:bold";
    case Typeface::System: return "DejaVu Sans:regular";
    case Typeface::SystemBold: return "DejaVu Sans:bold";
  }
  return "";
}

/// The file of the closest installed match; empty when there is no font at all.
std::string findFont(const char* name) {
  // The library's shared configuration is never freed, and parts of it look like leaks to the sanitizer.
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
  const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name)), FcPatternDestroy);
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result{};
  const Pattern match(FcFontMatch(config.get(), wanted.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(file);
}

/// The game's face has a slashed zero, which reads as an 8 in a small score.
char32_t glyphFor(Typeface typeface, char32_t letter) {
  return typeface == Typeface::PiecesOfEight && letter == '0' ? 'O' : letter;
}

}  // namespace

struct InstalledTypefaces::Face {
  std::string file;
  std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font{nullptr, TTF_CloseFont};
  std::unordered_map<std::uint64_t, double> advances;  // by pair of letters
};

InstalledTypefaces::InstalledTypefaces() {
  if (TTF_Init() != 0) throw Fault(std::string("cannot start the font library: ") + TTF_GetError());
}

InstalledTypefaces::~InstalledTypefaces() {
  faces.clear();
  TTF_Quit();
}

InstalledTypefaces::Face& InstalledTypefaces::face(Typeface typeface) {
  if (const auto found = faces.find(typeface); found != faces.end()) return *found->second;
  auto opened = std::make_unique<Face>();
  opened->file = findFont(patternFor(typeface));
  opened->font.reset(TTF_OpenFont(opened->file.c_str(), measuringSize));
  if (!opened->font) throw Fault(std::string("no font installed for ") + patternFor(typeface));
  return *(faces[typeface] = std::move(opened));
}

Typefaces::LineMetrics InstalledTypefaces::lineMetrics(Typeface typeface) {
  constexpr double lineHeight = 1.18;
  // Capitals and digits are centred in the line, so that a number anchored at its centre looks centred.
  int capitalHeight = 0;
  TTF_GlyphMetrics32(face(typeface).font.get(), 'H', nullptr, nullptr, nullptr, &capitalHeight, nullptr);
  return {(lineHeight + static_cast<double>(capitalHeight) / measuringSize) / 2, lineHeight};
}

double InstalledTypefaces::advance(Typeface typeface, char32_t letter, char32_t next) {
  Face& measured = face(typeface);
  const auto [entry, isNew] = measured.advances.try_emplace(std::uint64_t{letter} << 32 | next);
  if (isNew) {
    const char32_t glyph = glyphFor(typeface, letter);
    int pixels = 0;
    TTF_GlyphMetrics32(measured.font.get(), glyph, nullptr, nullptr, nullptr, nullptr, &pixels);
    if (next) pixels += TTF_GetFontKerningSizeGlyphs32(measured.font.get(), glyph, glyphFor(typeface, next));
    entry->second = static_cast<double>(pixels) / measuringSize;
  }
  return entry->second;
}

const std::string& InstalledTypefaces::file(Typeface typeface) { return face(typeface).file; }

// The game's face has a round T, which reads as a C. A straight one is built from its I and its dash.
std::vector<Typefaces::Stroke> InstalledTypefaces::strokes(Typeface typeface, char32_t letter) {
  constexpr char32_t dash = 0x2013;
  if (typeface == Typeface::PiecesOfEight && letter == 'T')
    return {{'I', {0.135, 0}}, {dash, {-0.04, -0.345}}, {dash, {0.11, -0.345}}};
  return {{glyphFor(typeface, letter)}};
}

}  // namespace ossivar
