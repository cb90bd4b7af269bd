// The one door to the game's own files in its documents folder: the settings, the tile-map board's copy of them, the
// logs and the stores with their companions are opened, read, replaced and set aside only through here.
//
// They are regular files. Whatever else stands at one of their names, a folder, a pipe, a socket, a device, a link loop
// or a link to any of these, is a stand-in. None of it is ever opened as the file: a pipe would make the game wait for
// a writer that never comes. The open itself tells, so nothing can slip in between a look and the open.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ossivar {

/// What stands at `path` in place of a regular file, following links: "a folder", "a pipe", "a socket", "a device",
/// "a link loop", or "a link to a pipe" and so on. Empty where a regular file stands, or nothing at all (a link to a
/// name not yet taken, too).
std::string standInAt(const std::filesystem::path& path);

/// Opens a regular file with open(2)'s `flags`, and never waits. -1 where it could not, with the reason in
/// `failure`: `notRegularFile` for any stand-in, which is closed again where the open reached it.
int openRegularFile(const std::filesystem::path& path, int flags, std::error_code& failure, mode_t mode = 0644);

/// Reads up to `most` bytes, however many calls that takes; fewer only at the end of the file.
std::string readAtMost(int descriptor, std::size_t most, std::error_code& failure);

/// Writes all of the text, however many calls that takes.
std::error_code writeAll(int descriptor, std::string_view text);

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

/// The path from the root, wherever the game was started from, as a message names it.
std::string wholePath(const std::filesystem::path& path);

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

/// The reason that `openRegularFile` gives for a stand-in.
std::error_code notRegularFile();

/// The system's reason why the call before failed.
inline std::error_code lastFailure() { return {errno, std::generic_category()}; }

}  // namespace ossivar

namespace ossivar {

/// What `setAsideStandIn` did.
struct StandInSetAside {
  std::string note = {};               ///< What to tell of it; empty where nothing stood in the file's place.
  std::filesystem::path asideAs = {};  ///< Where it is kept; empty where it could not be, or nothing stood there.
  std::string kind = {};               ///< What stood there, as `standInAt` names it.
  std::error_code failure = {};        ///< Why it could not be set aside.
};

/// Sets aside whatever stands in the place of `file` (see set_aside.h): "a pipe stood in the place of …, and is kept as
/// …", or why it could not be.
StandInSetAside setAsideStandIn(const std::filesystem::path& file);

}  // namespace ossivar
