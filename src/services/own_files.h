// The game's own files in its documents folder are regular files. Whatever else stands at one of their names, a
// folder, a pipe, a socket or a device, counts as damage. None of it is ever opened as the file: a pipe would make the
// game wait for a writer that never comes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace ossivar {

/// What stands at `path` in place of a regular file, following links: "a folder", "a pipe", "a socket" or "a
/// device". Empty where a regular file stands, or nothing at all.
std::string standInAt(const std::filesystem::path& path);

/// Opens a regular file with open(2)'s `flags`, and never waits. -1 where it could not, with the reason in
/// `failure`; one that turns out not to be a regular file is closed again, with `notRegularFile`.
int openRegularFile(const std::filesystem::path& path, int flags, std::error_code& failure, mode_t mode = 0644);

/// Reads up to `most` bytes, however many calls that takes; fewer only at the end of the file.
std::string readAtMost(int descriptor, std::size_t most, std::error_code& failure);

/// Writes all of the text, however many calls that takes.
std::error_code writeAll(int descriptor, std::string_view text);

/// The reason that `openRegularFile` gives for a folder, a pipe, a socket or a device.
std::error_code notRegularFile();

/// The system's reason why the call before failed.
inline std::error_code lastFailure() { return {errno, std::generic_category()}; }

}  // namespace ossivar
