// Runs part of a test in a process of its own: to outlive a hang, or to meet the permissions that root would ignore.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

}  // namespace ossivar
