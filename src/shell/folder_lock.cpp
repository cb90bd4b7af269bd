#include "shell/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "services/own_files.h"
#include "services/set_aside.h"

namespace ossivar {
namespace {

/// Whether the open file is the one that now stands at `path`.
bool standsAt(int descriptor, const std::filesystem::path& path) {
  struct stat ours {
  }, there{};
  return descriptor >= 0 && fstat(descriptor, &ours) == 0 && stat(path.c_str(), &there) == 0 &&
         ours.st_dev == there.st_dev && ours.st_ino == there.st_ino;
}

}  // namespace

FolderLock::FolderLock(std::filesystem::path folder) : folder(std::move(folder)) { take(); }

FolderLock::~FolderLock() { letGo(); }

// A lock of flock(2) belongs to the open file, not to the process, so two games in one process also meet it.
//
// The locks are tried in one order, and the first one held elsewhere ends the claim: what was taken before it is let
// go, and the next one is never tried. The folder's lock comes first, since every game on this machine reaches it
// whatever stands at the lock file. So a game that finds the folder held never touches the lock file: it cannot hold
// that for a moment just as the game that holds the folder asks for it, which would leave both to give up, nor set
// aside what stands there while the other does. A lock that cannot be had is passed over.
void FolderLock::take() {
  reason.clear();  // the first lock that cannot be had gives the reason
  bool taken = false;
  for (const auto lock : {&FolderLock::lockFolder, &FolderLock::lockTheFile}) {
    switch ((this->*lock)()) {
      case Lock::Taken: taken = true; break;
      case Lock::Failed: break;
      case Lock::HeldElsewhere: return settle(Claim::HeldElsewhere);
      case Lock::Absent: return settle(Claim::Absent);
    }
  }
  settle(taken ? Claim::Held : Claim::Impossible);
}

void FolderLock::settle(Claim claim) {
  held = claim;
  if (held != Claim::Held) letGo();
  if (held != Claim::Impossible) reason.clear();
}

FolderLock::Lock FolderLock::lockFolder() {
  folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor >= 0 && flock(folderDescriptor, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
  const int error = errno;
  if (folderDescriptor >= 0) close(folderDescriptor);
  folderDescriptor = -1;
  if (error == EWOULDBLOCK) return Lock::HeldElsewhere;
  if (error == ENOENT || error == ENOTDIR) return Lock::Absent;
  reason.assign(error, std::generic_category());
  return Lock::Failed;
}

// Over NFS an exclusive lock needs a file opened for writing. Whatever stands in the lock file's place is set aside
// like any other stand-in of the folder, and a fresh lock file made, since the folder's lock does not reach a second
// machine. A lock file that cannot be had all the same, such as another user's, leaves the folder's lock to stand
// alone.
FolderLock::Lock FolderLock::lockTheFile() {
  const std::filesystem::path file = folder / lockFile;
  std::error_code failure;
  fileDescriptor = openRegularFile(file, O_RDWR | O_CREAT, failure);
  if (failure == notRegularFile()) {
    const StandInSetAside standIn = setAsideStandIn(file);
    if (!standIn.note.empty()) notes.push_back(standIn.note);
    if (!standIn.asideAs.empty()) fileDescriptor = openRegularFile(file, O_RDWR | O_CREAT, failure);
  }
  if (fileDescriptor >= 0 && flock(fileDescriptor, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
  const int error = errno;
  if (fileDescriptor >= 0) close(fileDescriptor);
  fileDescriptor = -1;
  if (failure) {
    if (!reason) reason = failure;
    return Lock::Failed;
  }
  if (error == EWOULDBLOCK) return Lock::HeldElsewhere;
  if (!reason) reason.assign(error, std::generic_category());
  return Lock::Failed;
}

void FolderLock::letGo() {
  for (int* descriptor : {&folderDescriptor, &fileDescriptor}) {
    if (*descriptor >= 0) close(*descriptor);
    *descriptor = -1;
  }
}

bool FolderLock::stillOurs() const {
  return (folderDescriptor < 0 || standsAt(folderDescriptor, folder)) &&
         (fileDescriptor < 0 || standsAt(fileDescriptor, folder / lockFile));
}

std::vector<std::string> FolderLock::handOverNotes() { return std::exchange(notes, {}); }

FolderLock::Claim FolderLock::recheck() {
  if (held != Claim::Held && held != Claim::Absent) return held;
  struct stat there {};
  if (stat(folder.c_str(), &there) != 0 || !S_ISDIR(there.st_mode)) return held;
  if (held == Claim::Held && stillOurs()) return held;
  letGo();
  take();
  return held;
}

}  // namespace ossivar
