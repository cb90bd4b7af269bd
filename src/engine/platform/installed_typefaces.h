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

  std::vector<Stroke> strokes(Typeface typeface, char32_t letter) override;
  LineMetrics lineMetrics(Typeface typeface) override;
  double advance(Typeface typeface, char32_t letter, char32_t next) override;

  /// The font file that fills a role.
  const std::string& file(Typeface typeface);

 private:
  struct Face;
  Face& face(Typeface typeface);

  std::map<Typeface, std::unique_ptr<Face>> faces;
};

}  // namespace ossivar
