// Whole reads and whole replacements of the game's own files, through the door of own_files.h: a read never waits on
// a stand-in, and a replacement never leaves a file half written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/file_identity.h"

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
  std::optional<FileIdentity> identity = {};  ///< The file that was read, for `File` and `TooLarge`.
};

/// Reads a whole file of at most `most` bytes, never waiting on it.
WholeFile readWholeFile(const std::filesystem::path& path, std::size_t most);

/// What came of replacing a file.
struct Replacement {
  std::error_code failure = {};          ///< Empty when the file now holds the new text.
  std::filesystem::path refusedBy = {};  ///< The folder that refused it, where one did.
  std::optional<FileIdentity> written = {};
  /// What stood in the way and was set aside, as a line each for the log: at the name itself (`standInAside`) or at
  /// the temporary file.
  std::vector<std::string> setAside = {};
  std::string standInAside = {};  ///< What stood at the name itself and was set aside; empty where nothing did.
};

/// Replaces the file at `path` with `text`, all at once: the text goes to a temporary file beside the file, which then
/// takes the file's place. A link at `path` is followed to a regular file, or to a name not yet taken, and stays a
/// link. Whatever else stands there, a link to a pipe or a device elsewhere too, is set aside first, and the new file
/// takes its name: nothing outside the folder is written over. The old file is whole where this fails.
Replacement replaceFile(const std::filesystem::path& path, std::string_view text);

}  // namespace ossivar
