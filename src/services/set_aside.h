// Damaged files are kept, in case someone can mend them by hand: each is renamed beside itself, and never over one
// that was set aside before.
#pragma once

#include <filesystem>
#include <system_error>

namespace ossivar {

/// Renames `file` (or a folder) to "<file>.bad", or else to the first free one of "<file>.bad.2", "<file>.bad.3" and
/// so on, and answers the new name. Empty, with the system's reason in `failure`, when it could not.
std::filesystem::path setAside(const std::filesystem::path& file, std::error_code& failure);

}  // namespace ossivar
