// One running game's claim on its documents folder: a lock on a file there. A second game on the same folder would
// overwrite the first one's progress with its own, so it is to save nothing while the first holds the claim. The
// system lets go of the lock when the game ends, however it ends; the empty file stays.
#pragma once

#include <filesystem>

namespace ossivar {

class FolderLock {
 public:
  static constexpr const char* fileName = "ossivar.lock";

  /// Claims the folder unless another game holds it. Where no lock file can be made, there is nobody to yield to.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool heldElsewhere() const { return yielded; }

 private:
  int descriptor = -1;
  bool yielded = false;
};

}  // namespace ossivar
