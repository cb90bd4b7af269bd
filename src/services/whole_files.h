// Whole reads and whole replacements of the game's own files, through the door of own_files.h: a read never waits on
// a stand-in, and a replacement never leaves a file half written.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ossivar {

/// What a whole read of one of the game's files found.
struct WholeFile {
  enum class Found {
    Nothing,     ///< Nothing stands at the name, or a link there points to a name not yet taken.
    File,        ///< `text` holds the file, which was no larger than asked.
    TooLarge,    ///< A regular file larger than asked; `text` holds its beginning.
    StandIn,     ///< `reason` names what stands there.
    Unreadable,  ///< A regular file, or something, that the system will not let us read; `reason` says why.
  } found = Found::Nothing;
  std::string text = {};
  std::string reason = {};
};

/// Reads a whole file of at most `most` bytes, never waiting on it. It goes through an open, for which a network file
/// system asks after the file as it stands now, where a look at the name may be answered from what it heard before.
WholeFile readWholeFile(const std::filesystem::path& path, std::size_t most);

/// What came of replacing a file.
struct Replacement {
  std::error_code failure = {};  ///< Empty when the file now holds the new text.
  /// The last look refused the replacement, and the file stays as it was; `failure` says that the save was cancelled.
  bool keptByLastLook = false;
  std::filesystem::path refusedBy = {};  ///< The folder that refused it, where one did.
  /// What stood in the way and was set aside, as a line each for the log: at the name itself (`standInAside`) or at
  /// the temporary file.
  std::vector<std::string> setAside = {};
  std::string standInAside = {};  ///< What stood at the name itself and was set aside; empty where nothing did.
};

/// Whether the file at `target`, the one that a replacement is about to take the place of, may be replaced. It may set
/// that file aside. It looks as late as it can: once the new text is on the disk, right before it takes the name.
using LastLook = std::function<bool(const std::filesystem::path& target)>;

/// Replaces the file at `path` with `text`, all at once: the text goes to a temporary file beside the file, which then
/// takes the file's place once `mayReplace` agrees, and the folder is synced so that a crash brings back the new file,
/// not the one before. A link at `path` is followed to a regular file, or to a name not yet taken, and stays a link.
/// Whatever else stands there, a link to a pipe or a device elsewhere too, is set aside first, and the new file takes
/// its name: nothing outside the folder is written over. The old file is whole where this fails.
Replacement replaceFile(const std::filesystem::path& path, std::string_view text, const LastLook& mayReplace);

}  // namespace ossivar
