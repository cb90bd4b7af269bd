/*
 * Opens, reads and writes files through plain descriptors, and puts into words what stands at a
 * path. openRegularFile decides by fstat on the descriptor it has just opened; standInAt and
 * standInOrLinkAt look at the path by name, so their answer can be out of date by the time it is
 * used. Reads and writes carry on after a signal or a partial transfer.
 */
#include "services/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ossivar {
namespace {

class OwnFileErrors : public std::error_category {
 public:
  const char* name() const noexcept override { return "own file"; }
  std::string message(int) const override { return "it is not a regular file"; }
};

std::string standIn(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

}  // namespace

std::string standInAt(const std::filesystem::path& path) {
  struct stat status {
  }, link{};
  if (stat(path.c_str(), &status) != 0) return errno == ELOOP ? "a link loop" : "";
  std::string kind = standIn(status.st_mode);
  // lstat looks at the name itself: a link to a pipe gives "a link to a pipe", the pipe's own name
  // "a pipe".
  if (kind.empty() || lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return kind;
  return "a link to " + kind;
}

std::string standInOrLinkAt(const std::filesystem::path& path) {
  if (std::string kind = standInAt(path); !kind.empty()) return kind;
  struct stat status {
  }, link{};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "";
  return stat(path.c_str(), &status) == 0 ? "a link to a file" : "a dangling link";
}

std::error_code notRegularFile() {
  // Error codes compare their categories by address, so there must be one object; the value 1 is
  // not 0, which would mean success.
  static const OwnFileErrors category;
  return {1, category};
}

int openRegularFile(const std::filesystem::path& path, int flags, std::error_code& failure, mode_t mode) {
  failure.clear();
  // Without O_NONBLOCK, opening a pipe waits for its other end; with it, the open answers at once and fstat tells. A
  // device is never made the game's terminal.
  const int descriptor = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (descriptor < 0) {
    // A loop of links, a folder opened to be written, and a socket or a pipe without a reader refuse the open itself.
    const bool standIn = errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EOPNOTSUPP;
    failure = standIn ? notRegularFile() : lastFailure();
    return -1;
  }
  struct stat status {};
  // The caller owns the descriptor and must close it.
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) return descriptor;
  close(descriptor);
  failure = notRegularFile();
  return -1;
}

std::string readAtMost(int descriptor, std::size_t most, std::error_code& failure) {
  failure.clear();
  std::string text(most, '\0');
  std::size_t size = 0;
  while (size < most) {
    const ssize_t count = read(descriptor, text.data() + size, most - size);
    if (count < 0 && errno == EINTR) continue;
    // What was read before the failure is still returned.
    if (count < 0) failure = lastFailure();
    if (count <= 0) break;
    size += count;
  }
  text.resize(size);
  return text;
}

std::string wholePath(const std::filesystem::path& path) {
  std::error_code unknown;
  return std::filesystem::absolute(path, unknown).lexically_normal().string();
}

std::error_code writeAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    // Of 10 bytes write may take 6; the next round offers the other 4.
    const ssize_t count = write(descriptor, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return lastFailure();
    text.remove_prefix(count);
  }
  return {};
}

}  // namespace ossivar
