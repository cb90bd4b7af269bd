// A file that nobody may change, rename or remove, root neither, while the file system keeps it immutable. Only root
// may make it so, and only some file systems keep the mark.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ossivar {

/// Marks the file immutable, or takes the mark away. Empty where it did, else why it cannot here.
inline std::string markImmutable(const std::filesystem::path& file, bool immutable) {
  if (geteuid() != 0) return "only root makes a file immutable";
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  const bool made = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                    (flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                     ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
  if (descriptor >= 0) close(descriptor);
  return made ? "" : "the file system keeps no file immutable";
}

inline std::string makeImmutable(const std::filesystem::path& file) { return markImmutable(file, true); }
inline std::string makeChangeable(const std::filesystem::path& file) { return markImmutable(file, false); }

}  // namespace ossivar
