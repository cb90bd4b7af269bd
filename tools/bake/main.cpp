// Bakes the sources under art/ into the game's assets. art/README.md tells how to use it.
#include <fmt/core.h>
#include <fnmatch.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <thread>

#include "manifest.h"
#include "sound.h"

namespace ossivar::bake {
namespace {

// The settings of the command line, with default paths relative to the working directory. `expand`
// takes precedence over `contact`; with neither set, `run` bakes.
struct Options {
  std::string art = "art";
  std::string out = "build/release/assets";
  std::string cache = "build/bake-cache";
  std::string contact;
  std::vector<std::string> patterns;
  double zoom = 2;
  bool expand = false;

  /// A pattern matches any run of whole names in the path, with or without the extension.
  bool selects(const fs::path& path) const {
    const auto matches = [&](const std::string& pattern) {
      const std::string glob = "*/" + pattern + "[/.]*";
      return fnmatch(glob.c_str(), ("/" + path.string() + "/").c_str(), 0) == 0;
    };
    return patterns.empty() || std::ranges::any_of(patterns, matches);
  }
};

// The frames of a sheet are filtered one by one here, whereas `findJobs` can only keep or drop a
// sheet as a whole.
std::vector<Picture> findPictures(const Options& options) {
  const Catalogue catalogue = readManifests(options.art);
  std::vector<Picture> pictures;
  for (const Sheet& sheet : catalogue.sheets) pictures.insert(pictures.end(), sheet.frames.begin(), sheet.frames.end());
  pictures.insert(pictures.end(), catalogue.images.begin(), catalogue.images.end());
  std::erase_if(pictures, [&](const Picture& picture) { return !options.selects(picture.path); });
  if (pictures.empty()) throw std::runtime_error("no picture matches");
  return pictures;
}

Jobs findJobs(const Options& options) {
  Catalogue catalogue = readManifests(options.art);
  // The largest images take longest and cannot be shared out, so they start first.
  std::ranges::stable_sort(catalogue.images, std::greater(),
                           [](const Picture& image) { return image.width * image.height; });
  Jobs jobs;
  for (const Picture& image : catalogue.images) jobs.push_back(imageJob(image));
  for (const Sheet& sheet : catalogue.sheets) jobs.push_back(sheetJob(sheet));
  std::ranges::move(soundJobs(options.art), std::back_inserter(jobs));

  // Erasing keeps the order of what remains, so the largest images still come first.
  std::erase_if(jobs, [&](const auto& job) { return !options.selects(job->asset); });
  if (jobs.empty()) throw std::runtime_error("no asset matches");
  return jobs;
}

/// Says what a bake did. Most bakes find every asset baked before, so that must not read like a failure.
std::string summary(const Tally& tally, std::size_t assets) {
  // `made` counts jobs and `copied` counts files, and either can be zero without the other. If one
  // file was deleted from the assets folder, the next bake makes 0 and copies 1, and reports
  // everything as already baked with 1 file copied.
  if (tally.made == 0 && tally.copied == 0) return fmt::format("Assets: all {} up to date", assets);
  std::string text;
  if (tally.made == 0)
    text = fmt::format("Assets: all {} already baked", assets);
  else if (tally.made == assets)
    text = fmt::format("Assets: baked all {}", assets);
  else
    text = fmt::format("Assets: baked {} of {}, the rest were already baked", tally.made, assets);
  if (tally.copied == 0) return text + "; no file in the assets folder changed";
  return text +
         fmt::format("; {} {} copied into the assets folder", tally.copied, tally.copied == 1 ? "file" : "files");
}

void run(const Options& options) {
  const Workshop workshop{options.cache, std::thread::hardware_concurrency()};
  // The first two modes deal with pictures alone and leave the assets folder as it is; only the
  // last one includes sounds and copies files there.
  if (options.expand) {
    for (const Picture& picture : findPictures(options)) fmt::print("{}\n", picture.svg());
  } else if (!options.contact.empty()) {
    contactSheet(findPictures(options), options.zoom, workshop).save(options.contact, Format::Png);
  } else {
    const Jobs jobs = findJobs(options);
    const Tally tally = runJobs(jobs, options.out, workshop);
    fmt::print("{}\n", summary(tally, jobs.size()));
  }
}

}  // namespace
}  // namespace ossivar::bake

int main(int argc, char** argv) {
  ossivar::bake::Options options;
  CLI::App app("Bakes Ossivar's assets from their sources.");
  // This must come before the options, which take these defaults over as they are added. It makes
  // the help text show the initial values from `Options`.
  app.option_defaults()->always_capture_default();
  app.add_option("--art", options.art, "The folder of the sources");
  app.add_option("--out", options.out, "The assets folder");
  // The environment variable counts only when the option is not on the command line.
  app.add_option("--cache", options.cache, "Where results are kept for later bakes")->envname("OSSIVAR_BAKE_CACHE");
  // Bare arguments and `--only` fill the same list.
  app.add_option("pattern,--only", options.patterns, "Only what matches, such as joker or 'skull*/flamea'");
  app.add_option("--contact", options.contact, "Draw the pictures into this PNG file instead of baking");
  app.add_option("--zoom", options.zoom, "The contact sheet's pixels to the unit")->check(CLI::PositiveNumber);
  app.add_flag("--expand", options.expand, "Print the pictures as plain SVG instead of baking");
  // The macro returns from `main` by itself after a parse error or `--help`.
  CLI11_PARSE(app, argc, argv);

  try {
    ossivar::bake::run(options);
    return 0;
  } catch (const std::exception& error) {
    // Errors go to stderr, so they do not mix with the SVG that `--expand` prints to stdout.
    fmt::print(stderr, "bake: {}\n", error.what());
    return 1;
  }
}
