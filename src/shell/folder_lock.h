// One running game's claim on its documents folder. A second game on the same folder would overwrite the first one's
// progress with its own, so it is to save nothing while the first holds the claim.
//
// The claim is two locks, and either one held elsewhere means another game plays there. The lock file `ossivar.lock`,
// opened for writing, is what a game on another machine sees over a network file system, and what older versions of
// the game lock; it stays in the folder, empty. A lock on the folder itself needs no file and no right to write, so a
// folder where the lock file cannot be made, or that only lets us read, is claimed all the same. The system lets go of
// both when the game ends, however it ends.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace ossivar {

class FolderLock {
 public:
  static constexpr const char* lockFile = "ossivar.lock";

  enum class Claim {
    Held,           ///< This game holds the folder.
    HeldElsewhere,  ///< Another game does.
    Impossible,     ///< Nobody can tell: neither lock can be taken (see `failure`).
    Absent,         ///< No folder stands at the path, so there is nothing to hold, and nothing to overwrite there.
  };

  /// Claims the folder unless another game holds it.
  explicit FolderLock(std::filesystem::path folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Claim claim() const { return held; }
  std::error_code failure() const { return reason; }

  /// The claim as it stands before a write. A folder made at the path since it was claimed, or since it was found
  /// absent, or a lock file made anew in it, is claimed afresh, and may then prove to be held elsewhere.
  Claim recheck();

  /// What the claim has set aside since this was last asked, as a line each for the log: whatever stood in the lock
  /// file's place, or why it could not be set aside.
  std::vector<std::string> handOverNotes();

 private:
  /// What came of one of the two locks.
  enum class Lock { Taken, HeldElsewhere, Failed, Absent };

  /// Takes the locks in their order, up to the first one held elsewhere.
  void take();
  /// Keeps the locks for `Held`, and lets go of them otherwise.
  void settle(Claim claim);
  Lock lockFolder();
  Lock lockTheFile();
  void letGo();
  bool stillOurs() const;

  std::filesystem::path folder;
  int folderDescriptor = -1;
  int fileDescriptor = -1;
  Claim held = Claim::Impossible;
  std::error_code reason;
  std::vector<std::string> notes;
};

}  // namespace ossivar
