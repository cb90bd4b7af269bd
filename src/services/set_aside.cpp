#include "services/set_aside.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "services/own_files.h"

namespace ossivar {
namespace {

namespace fs = std::filesystem;

/// More than anyone keeps by hand; past it, something keeps damaging the file, and one more copy helps nobody.
constexpr int mostSetAside = 1000;

/// Fails with EEXIST where `to` is taken. A file system that cannot refuse to replace is asked first whether the name
/// is free, which is as good while nothing else renames in the folder at the same moment.
bool renameUnlessTaken(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  std::error_code unknown;
  if (fs::symlink_status(to, unknown).type() != fs::file_type::not_found) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

/// Sets aside what stands at `file`, as `standIn` names it; nothing where it names nothing.
StandInSetAside setAsideAs(const fs::path& file, const std::string& standIn) {
  if (standIn.empty()) return {};
  std::error_code failure;
  fs::path asideAs = setAside(file, failure);
  if (asideAs.empty())
    return {.note = fmt::format("{} stands in the place of {}, and could not be set aside: {}", standIn, file.string(),
                                failure.message()),
            .kind = standIn,
            .failure = failure};
  std::string note =
      fmt::format("{} stood in the place of {}, and is kept as {}", standIn, file.string(), asideAs.string());
  return {.note = std::move(note), .asideAs = std::move(asideAs), .kind = standIn};
}

}  // namespace

fs::path setAside(const fs::path& file, std::error_code& failure) {
  failure.clear();
  for (int copy = 1; copy <= mostSetAside; ++copy) {
    fs::path name = file.string() + (copy == 1 ? ".bad" : ".bad." + std::to_string(copy));
    if (renameUnlessTaken(file, name)) return name;
    if (errno != EEXIST) break;
  }
  failure.assign(errno, std::generic_category());
  return {};
}

StandInSetAside setAsideStandIn(const fs::path& file) { return setAsideAs(file, standInAt(file)); }

StandInSetAside setAsideStandInOrLink(const fs::path& file) { return setAsideAs(file, standInOrLinkAt(file)); }

}  // namespace ossivar
