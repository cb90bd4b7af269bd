// A job makes a few asset files from sources under art/. Its results are kept in the cache under a hash of its recipe
// and copied from there, so a job runs only when its recipe is new. A new kind of asset is a subclass of `Job` and a
// line in `findJobs` (main.cpp).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support.h"

namespace ossivar::bake {

/// What a running job may use.
struct Workshop {
  fs::path cache;  ///< Shared with other bakes: write to it only through `publish`.
  std::size_t threads = 1;

  /// Where the result of `recipe` is kept.
  fs::path placeFor(const std::string& recipe) const;
};

class Job {
 public:
  explicit Job(fs::path asset) : asset(std::move(asset)) {}
  virtual ~Job() = default;

  /// A text that changes whenever the result would.
  virtual std::string recipe() const = 0;

  /// Writes the asset, and the files that belong beside it, straight into the empty `folder`.
  virtual void make(const fs::path& folder, const Workshop& workshop) const = 0;

  const fs::path asset;  ///< The main file in the assets folder, such as "sprites/joker.png".
};

using Jobs = std::vector<std::unique_ptr<Job>>;

struct Tally {
  std::size_t made = 0;    ///< Jobs that had to run.
  std::size_t copied = 0;  ///< Files of the assets folder that changed.
};

/// Brings the jobs' files in the `assets` folder up to date.
Tally runJobs(const Jobs& jobs, const fs::path& assets, const Workshop& workshop);

}  // namespace ossivar::bake
