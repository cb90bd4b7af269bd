#include "job.h"

#include <glib.h>

#include <algorithm>

namespace ossivar::bake {
namespace {

/// Change this when the baker makes something else of the same recipe: it retires all that is cached.
constexpr const char* revision = "1";

/// Returns how many files differed.
std::size_t copyChanged(const fs::path& from, const fs::path& to) {
  std::size_t copied = 0;
  for (const fs::path& file : fs::directory_iterator(from)) {
    const fs::path target = to / file.filename();
    const std::string content = readFile(file);
    if (fs::exists(target) && readFile(target) == content) continue;
    publish(target, [&](const fs::path& draft) { writeFile(draft, content); });
    ++copied;
  }
  return copied;
}

}  // namespace

fs::path Workshop::placeFor(const std::string& recipe) const {
  const std::unique_ptr<gchar, decltype(&g_free)> hash(
      g_compute_checksum_for_string(G_CHECKSUM_SHA1, recipe.data(), std::ssize(recipe)), g_free);
  return cache / revision / hash.get();
}

Tally runJobs(const Jobs& jobs, const fs::path& assets, const Workshop& workshop) {
  std::vector<fs::path> results(jobs.size());
  inParallel(jobs.size(), workshop.threads, [&](std::size_t k) {
    results[k] = workshop.placeFor(jobs[k]->asset.string() + '\n' + jobs[k]->recipe());
  });

  std::vector<std::size_t> stale;
  for (std::size_t k = 0; k < jobs.size(); ++k)
    if (!fs::exists(results[k])) stale.push_back(k);

  // The fewer jobs there are, the more threads each may use for itself.
  const Workshop share{workshop.cache, 1 + workshop.threads / std::max<std::size_t>(stale.size(), 1)};
  inParallel(stale.size(), workshop.threads, [&](std::size_t k) {
    publish(results[stale[k]], [&](const fs::path& draft) {
      fs::create_directories(draft);
      jobs[stale[k]]->make(draft, share);
    });
  });

  Tally tally{.made = stale.size()};
  for (std::size_t k = 0; k < jobs.size(); ++k)
    tally.copied += copyChanged(results[k], assets / jobs[k]->asset.parent_path());
  return tally;
}

}  // namespace ossivar::bake
