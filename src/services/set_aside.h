// Damaged files are kept, in case someone can mend them by hand, and so is whatever stands in the place of one of the
// game's files: each is renamed beside itself, and never over one that was set aside before.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace ossivar {

/// Renames `file` (or a folder) to "<file>.bad", or else to the first free one of "<file>.bad.2", "<file>.bad.3" and
/// so on, and answers the new name. Empty, with the system's reason in `failure`, when it could not.
std::filesystem::path setAside(const std::filesystem::path& file, std::error_code& failure);

/// What `setAsideStandIn` did.
struct StandInSetAside {
  std::string note = {};               ///< What to tell of it; empty where nothing stood in the file's place.
  std::filesystem::path asideAs = {};  ///< Where it is kept; empty where it could not be, or nothing stood there.
  std::string kind = {};               ///< What stood there, as `standInAt` or `standInOrLinkAt` names it.
  std::error_code failure = {};        ///< Why it could not be set aside.
};

/// Sets aside whatever stands in the place of `file` (see `setAside`): "a pipe stood in the place of …, and is kept as
/// …", or why it could not be.
StandInSetAside setAsideStandIn(const std::filesystem::path& file);
/// Sets aside what `standInOrLinkAt` names at `file`: any link is renamed as it stands, and what it leads to is never
/// touched.
StandInSetAside setAsideStandInOrLink(const std::filesystem::path& file);

}  // namespace ossivar
