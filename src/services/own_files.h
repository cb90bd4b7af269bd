// The one door to the game's own files in its documents folder: the settings, the tile-map board's copy of them, the
// logs and the stores with their companions are opened only through here, read whole and replaced through
// whole_files.h, and set aside through set_aside.h.
//
// They are regular files. Whatever else stands at one of their names, a folder, a pipe, a socket, a device, a link loop
// or a link to any of these, is a stand-in, and so is any link at all at a name that is opened without following links.
// None of it is ever opened as the file: a pipe would make the game wait for a writer that never comes. The open itself
// tells, so nothing can slip in between a look and the open.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace ossivar {

/// What stands at `path` in place of a regular file, following links: "a folder", "a pipe", "a socket", "a device",
/// "a link loop", or "a link to a pipe" and so on. Empty where a regular file stands, or nothing at all (a link to a
/// name not yet taken, too).
std::string standInAt(const std::filesystem::path& path);

/// What stands at `path` in place of a regular file that is opened without following links, as SQLite opens a store's
/// companions: what `standInAt` names, and any other link too, "a link to a file" or "a dangling link".
std::string standInOrLinkAt(const std::filesystem::path& path);

/// Opens a regular file with open(2)'s `flags`, and never waits. -1 where it could not, with the reason in
/// `failure`: `notRegularFile` for any stand-in, which is closed again where the open reached it.
int openRegularFile(const std::filesystem::path& path, int flags, std::error_code& failure, mode_t mode = 0644);

/// Reads up to `most` bytes, however many calls that takes; fewer only at the end of the file.
std::string readAtMost(int descriptor, std::size_t most, std::error_code& failure);

/// Writes all of the text, however many calls that takes.
std::error_code writeAll(int descriptor, std::string_view text);

/// The path from the root, wherever the game was started from, as a message names it.
std::string wholePath(const std::filesystem::path& path);

/// The reason that `openRegularFile` gives for a stand-in.
std::error_code notRegularFile();

/// The system's reason why the call before failed.
inline std::error_code lastFailure() { return {errno, std::generic_category()}; }

}  // namespace ossivar
