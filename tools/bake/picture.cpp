/*
 * Takes a Picture from its source to SVG text and on to a bitmap. ImageJob renders a plain image
 * straight into its output files, while renderOrReuse keeps the rendered PNG in a place derived
 * from the recipe and loads it from there.
 */
#include "picture.h"

#include <fmt/core.h>

namespace ossivar::bake {
namespace {

class ImageJob : public Job {
 public:
  explicit ImageJob(Picture image) : Job(image.name), image(std::move(image)) {}

  std::string recipe() const override { return image.recipe(); }

  void make(const fs::path& folder, const Workshop& /*workshop*/) const override {
    const std::string extension = asset.extension();
    const Format format = extension == ".jpg" ? Format::Jpeg : Format::Png;
    Bitmap bitmap = image.render();
    // The widths differ unless the factor is 1. The larger bitmap must be saved before it is
    // replaced by its scaled-down copy.
    if (bitmap.width() != image.width) {
      bitmap.save(folder / (asset.stem().string() + "@2x" + extension), format);
      bitmap = bitmap.scaled(image.width, image.height);
    }
    bitmap.save(folder / asset.filename(), format);
  }

 private:
  Picture image;
};

}  // namespace

std::string Picture::svg() const {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                     R"(width="{0}" height="{1}" viewBox="0 0 {0} {1}">{2}</svg>)",
                     width, height, blaming(manifest.string() + ": " + path, [&] {
                       return expand(art, manifest, source, parameters);
                     }));
}

// The SVG does not mention the factor, yet the same drawing at another factor is another bitmap,
// so the factor is part of the recipe.
std::string Picture::recipe() const { return fmt::format("{}/{}\n{}", factor.pixels, factor.units, svg()); }

Bitmap Picture::render() const {
  const std::string document = svg();
  const double scale = 1.0 * factor.pixels / factor.units;
  return blaming(fmt::format("{}: {}: {} (as --expand prints it)", manifest.string(), path, source), [&] {
    // At 15/7, a width of 100 units is rounded up to 105, giving a canvas of 225 pixels, while the
    // drawing itself covers about 214.3 of them.
    Bitmap bitmap(factor.toPixels(factor.roundUp(width)), factor.toPixels(factor.roundUp(height)));
    bitmap.drawSvg(document, width * scale, height * scale);
    return bitmap;
  });
}

Bitmap Picture::renderOrReuse(const Workshop& workshop) const {
  const fs::path kept = workshop.placeFor(recipe()).replace_extension(".png");
  if (!fs::exists(kept)) publish(kept, [&](const fs::path& draft) { render().save(draft, Format::Png); });
  return Bitmap::load(kept);
}

std::unique_ptr<Job> imageJob(Picture image) { return std::make_unique<ImageJob>(std::move(image)); }

}  // namespace ossivar::bake
