#include "services/whole_files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "services/own_files.h"
#include "services/set_aside.h"

namespace ossivar {
namespace {

namespace fs = std::filesystem;

/// Where a save goes: the file itself, or the file that a link there points to, so that the link stays one.
fs::path saveTarget(const fs::path& path) {
  constexpr int mostLinks = 40;  // as many as the system follows
  fs::path target = path;
  for (int link = 0; link < mostLinks; ++link) {
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(target, failure))) break;
    const fs::path next = fs::read_symlink(target, failure);
    if (failure) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

/// What stands at a name that the open refused as a stand-in; it may have gone again in between.
std::string standInNamed(const fs::path& path) {
  const std::string standIn = standInAt(path);
  return standIn.empty() ? "something that is not a regular file" : standIn;
}

/// A new, empty temporary file, open for writing; -1 with the reason in `failure` where none could be made. It never
/// opens what stands at the name: a file that an earlier save left is removed, and anything else set aside.
int makeTemporary(const fs::path& temporary, std::error_code& failure, std::vector<std::string>& setAsideNotes) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0) return descriptor;
    failure = lastFailure();
    if (failure != std::errc::file_exists) return -1;
    struct stat found {};
    if (lstat(temporary.c_str(), &found) == 0 && S_ISREG(found.st_mode)) {
      unlink(temporary.c_str());
      continue;
    }
    const fs::path asideAs = setAside(temporary, failure);
    if (asideAs.empty()) return -1;
    setAsideNotes.push_back(
        fmt::format("{} was in the way of a save, and is kept as {}", wholePath(temporary), wholePath(asideAs)));
  }
  failure = std::make_error_code(std::errc::file_exists);  // something keeps coming back to the name
  return -1;
}

/// Writes the whole text to the disk, and closes the file.
std::error_code writeToDisk(int descriptor, std::string_view text) {
  std::error_code failure = writeAll(descriptor, text);
  if (!failure && fsync(descriptor) != 0) failure = lastFailure();
  if (close(descriptor) != 0 && !failure) failure = lastFailure();
  return failure;
}

/// Writes the folder's names to the disk, so that a crash brings back the file that now has the name. The file has it
/// already, so a folder that cannot be synced (some file systems refuse) fails no save.
void syncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

WholeFile readWholeFile(const fs::path& path, std::size_t most) {
  using Found = WholeFile::Found;
  std::error_code failure;
  const int descriptor = openRegularFile(path, O_RDONLY, failure);
  if (descriptor < 0) {
    if (failure == std::errc::no_such_file_or_directory || failure == std::errc::not_a_directory) return {};
    if (failure == notRegularFile()) return {.found = Found::StandIn, .reason = standInNamed(path)};
    return {.found = Found::Unreadable, .reason = failure.message()};
  }
  WholeFile read{.found = Found::File};
  read.text = readAtMost(descriptor, most + 1, failure);
  close(descriptor);
  if (failure) return {.found = Found::Unreadable, .reason = failure.message()};
  if (read.text.size() > most) {
    read.found = Found::TooLarge;
    read.text.resize(most);
  }
  return read;
}

Replacement replaceFile(const fs::path& path, std::string_view text, const LastLook& mayReplace) {
  Replacement result;
  // A link to a pipe or a device elsewhere is set aside as it stands, so that what it points to is never touched.
  if (StandInSetAside standIn = setAsideStandIn(path); !standIn.note.empty()) {
    if (standIn.asideAs.empty()) {
      result.failure = standIn.failure;
      result.refusedBy = folderOf(path);
      return result;
    }
    result.standInAside = std::move(standIn.kind);
    result.setAside.push_back(std::move(standIn.note));
  }

  const fs::path target = saveTarget(path), temporary = target.string() + ".tmp";
  if (const int descriptor = makeTemporary(temporary, result.failure, result.setAside); descriptor >= 0) {
    result.failure = writeToDisk(descriptor, text);
    result.keptByLastLook = !result.failure && !mayReplace(target);
    if (!result.failure && !result.keptByLastLook && std::rename(temporary.c_str(), target.c_str()) != 0)
      result.failure = lastFailure();
    if (result.failure || result.keptByLastLook) unlink(temporary.c_str());
  }
  if (result.keptByLastLook) {
    result.failure = std::make_error_code(std::errc::operation_canceled);
    return result;
  }
  if (result.failure) {
    result.refusedBy = folderOf(target);
    return result;
  }
  syncFolder(folderOf(target));
  return result;
}

}  // namespace ossivar
