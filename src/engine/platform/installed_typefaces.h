// The typefaces installed on this machine, found through fontconfig. Needs no window and no GL context.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/typefaces.h"

namespace ossivar {

class InstalledTypefaces : public Typefaces {
 public:
  InstalledTypefaces();
  ~InstalledTypefaces() override;

  LineMetrics lineMetrics(Typeface typeface) override;
  double advance(Typeface typeface, char32_t letter, char32_t next) override;

  /// The font file that fills a role.
  const std::string& file(Typeface typeface);
  /// The glyph to draw for a letter.
  static char32_t glyphFor(Typeface typeface, char32_t letter);

 private:
  struct Face;
  Face& face(Typeface typeface);

  std::map<Typeface, std::unique_ptr<Face>> faces;
};

}  // namespace ossivar
