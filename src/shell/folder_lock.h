// One running game's claim on its documents folder: a lock on the folder itself. A second game on the same folder
// would overwrite the first one's progress with its own, so it is to save nothing while the first holds the claim.
// The lock needs no file of its own and no right to write, so a folder that holds anything, or that only lets us read,
// is claimed all the same. The system lets go of it when the game ends, however it ends.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace ossivar {

class FolderLock {
 public:
  enum class Claim {
    Held,           ///< This game holds the folder.
    HeldElsewhere,  ///< Another game does.
    Impossible,     ///< Nobody can tell: the folder cannot be opened or locked (see `failure`).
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
  /// absent, is claimed afresh, and may then prove to be held elsewhere.
  Claim recheck();

 private:
  void take();
  void letGo();
  bool holds(const struct stat& there) const;

  std::filesystem::path folder;
  int descriptor = -1;
  Claim held = Claim::Impossible;
  std::error_code reason;
};

}  // namespace ossivar
