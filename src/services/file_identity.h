// Which file stood at a name when the game last read or wrote it, so that a later look can tell whether the file there
// is still that one. The settings keep one to never save over a file that this game has not seen.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>

namespace ossivar {

/// Which file a name held when it was read or written: another file at the name, or the same one changed, differs.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::timespec modified = {};

  static FileIdentity of(const struct stat& status);
  bool operator==(const FileIdentity& other) const;
};

/// The identity of the regular file at `path`, following links; nothing where none stands there.
std::optional<FileIdentity> identityAt(const std::filesystem::path& path);

}  // namespace ossivar
