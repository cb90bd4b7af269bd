/*
 * Takes a file's identity from stat and compares it field by field, the time of change to the
 * nanosecond.
 */
#include "services/file_identity.h"

namespace ossivar {

FileIdentity FileIdentity::of(const struct stat& status) {
  return {.device = status.st_dev, .inode = status.st_ino, .size = status.st_size, .modified = status.st_mtim};
}

bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

// Any failure of stat, not just a missing name, gives nothing, and so does a folder or a pipe.
std::optional<FileIdentity> identityAt(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity::of(status);
}

}  // namespace ossivar
