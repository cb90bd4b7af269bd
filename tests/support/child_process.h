// Runs part of a test in a process of its own: to outlive a hang, or to meet the permissions that root would ignore.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace ossivar {

struct ChildOptions {
  bool asPlainUser = false;  ///< Where the tests run as root, the child runs as `plainUser`, whom permissions bind.
  unsigned seconds = 30;     ///< Past this the child is stopped.
};

/// The user that plain-user children run as, where the tests run as root.
constexpr uid_t plainUser = 65534;

/// Gives a file or folder to the plain user, where the tests run as root.
inline void giveToPlainUser(const std::filesystem::path& path) {
  if (geteuid() == 0 && chown(path.c_str(), plainUser, plainUser) != 0) std::abort();
}

/// What the body answered, or why the child gave no answer: "timed out" or "died of signal N".
inline std::string inChildProcess(const std::function<std::string()>& body, ChildOptions options = {}) {
  std::array<int, 2> pipeEnds{};
  if (pipe(pipeEnds.data()) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    alarm(options.seconds);
    if (options.asPlainUser && geteuid() == 0 && (setgid(plainUser) != 0 || setuid(plainUser) != 0)) std::_Exit(2);
    const std::string answer = body();
    const bool sent = write(pipeEnds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    std::_Exit(sent ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  close(pipeEnds[1]);
  std::string answer;
  std::array<char, 4096> chunk{};
  for (ssize_t count; (count = read(pipeEnds[0], chunk.data(), chunk.size())) > 0;) answer.append(chunk.data(), count);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM ? "timed out" : "died of signal " + std::to_string(WTERMSIG(status));
  return answer;
}

/// A folder that the plain user can read, with what `folder` holds: `folder` itself, unless the tests run as root and
/// the plain user cannot reach it, as in a clone under a folder that only root may enter. Then it is a copy, made once
/// for each folder and kept until the tests end.
inline std::filesystem::path readableByPlainUser(const std::filesystem::path& folder) {
  const auto reached = [&] { return access(folder.c_str(), R_OK | X_OK) == 0 ? "yes" : "no"; };
  if (geteuid() != 0 || inChildProcess(reached, {.asPlainUser = true}) == "yes") return folder;

  struct Copies {
    std::map<std::filesystem::path, std::filesystem::path> made;
    ~Copies() {
      for (const auto& [original, copy] : made) remove_all(copy.parent_path());
    }
  };
  static Copies copies;
  std::filesystem::path& copy = copies.made[folder];
  if (copy.empty()) {
    std::string holder = std::filesystem::temp_directory_path() / "ossivar-readable-XXXXXX";
    if (!mkdtemp(holder.data())) std::abort();
    permissions(holder, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                            std::filesystem::perms::others_exec);
    copy = std::filesystem::path(holder) / folder.filename();
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    using std::filesystem::perms;
    permissions(copy, perms::others_read | perms::others_exec, std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(copy))
      permissions(entry, entry.is_directory() ? perms::others_read | perms::others_exec : perms::others_read,
                  std::filesystem::perm_options::add);
  }
  return copy;
}

}  // namespace ossivar
