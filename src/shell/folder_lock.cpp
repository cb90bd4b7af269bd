#include "shell/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace ossivar {

// A lock of flock(2) belongs to the open file, not to the process, so two games in one process also meet it.
FolderLock::FolderLock(const std::filesystem::path& folder)
    : descriptor(open((folder / fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
  if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
  yielded = errno == EWOULDBLOCK;
  close(descriptor);
  descriptor = -1;
}

FolderLock::~FolderLock() {
  if (descriptor >= 0) close(descriptor);
}

}  // namespace ossivar
