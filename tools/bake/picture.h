// One drawing that a manifest asks for, a frame of a sheet or a plain image, and the jobs that bake them. Sizes are
// content units, which are pixels of the normal-resolution image.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bitmap.h"
#include "job.h"
#include "preprocessor.h"

namespace ossivar::bake {

/// So many pixels of the double-resolution image cover so many content units.
struct Factor {
  int pixels = 2, units = 1;

  int toPixels(int length) const { return length * pixels / units; }
  int toUnits(int length) const { return length * units / pixels; }
  /// The next length that is a whole number of pixels at both resolutions.
  int roundUp(int length) const { return (length + units - 1) / units * units; }
};

struct Picture {
  std::string name;  ///< The frame's name, or the image's asset path.
  std::string path;  ///< What patterns match: "sprites/joker/flamea", "images/orb.png".
  int width = 0, height = 0;
  Factor factor;
  fs::path art, manifest;
  std::string source;
  Parameters parameters;
  bool closeUp = false;  ///< A frame that also gets a file of its own, at its factor.

  /// The plain SVG document.
  std::string svg() const;
  std::string recipe() const;
  /// The picture at its factor, on a canvas rounded up to whole pixels at both resolutions.
  Bitmap render() const;
  Bitmap renderOrReuse(const Workshop& workshop) const;
};

struct Sheet {
  std::string name;
  std::vector<Picture> frames;  ///< In byte order of their names; all have one factor.
};

/// Writes the image and, unless its factor is 1, its "@2x" file.
std::unique_ptr<Job> imageJob(Picture image);

/// Writes the sheet's two images, its descriptor and its close-ups.
std::unique_ptr<Job> sheetJob(Sheet sheet);

/// Lays the pictures out with their names on the game's dark ground, at `zoom` pixels to the unit.
Bitmap contactSheet(const std::vector<Picture>& pictures, double zoom, const Workshop& workshop);

}  // namespace ossivar::bake
