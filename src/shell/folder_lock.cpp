#include "shell/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ossivar {

FolderLock::FolderLock(std::filesystem::path folder) : folder(std::move(folder)) { take(); }

FolderLock::~FolderLock() { letGo(); }

// A lock of flock(2) belongs to the open file, not to the process, so two games in one process also meet it. It may
// be taken on a folder opened only to be read.
void FolderLock::take() {
  reason.clear();
  descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    held = Claim::Held;
    return;
  }
  if (descriptor >= 0 && errno == EWOULDBLOCK)
    held = Claim::HeldElsewhere;
  else if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR))
    held = Claim::Absent;
  else {
    held = Claim::Impossible;
    reason.assign(errno, std::generic_category());
  }
  letGo();
}

void FolderLock::letGo() {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

bool FolderLock::holds(const struct stat& there) const {
  struct stat ours {};
  return descriptor >= 0 && fstat(descriptor, &ours) == 0 && ours.st_dev == there.st_dev && ours.st_ino == there.st_ino;
}

FolderLock::Claim FolderLock::recheck() {
  if (held != Claim::Held && held != Claim::Absent) return held;
  struct stat there {};
  if (stat(folder.c_str(), &there) != 0 || !S_ISDIR(there.st_mode) || holds(there)) return held;
  letGo();
  take();
  return held;
}

}  // namespace ossivar
