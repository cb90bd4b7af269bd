/*
 * Forks on construction; the child runs the work, writes its text into a pipe and exits, while the
 * parent reads and reaps it in join().
 */
#include "playtest/driver/child_process.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "engine/fault.h"

namespace ossivar::playtest {
namespace {

/// The child's whole life. It must not return into, or unwind, the stack that it shares with its parent.
[[noreturn]] void answerInto(int pipeEnd, const std::function<std::string()>& work) {
  try {
    const std::string answer = work();
    // A partial write counts as failure, so a cut-off answer is never taken for a whole one.
    if (write(pipeEnd, answer.data(), answer.size()) == std::ssize(answer)) std::_Exit(EXIT_SUCCESS);
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
  }
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

ChildProcess::ChildProcess(std::string name, const std::function<std::string()>& work) : name(std::move(name)) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) throw Fault("cannot make a pipe for " + this->name);
  id = fork();
  if (id == 0) answerInto(ends[1], work);
  // While the parent held this end open, its reading would never come to an end.
  close(ends[1]);
  if (id < 0) {
    close(ends[0]);
    throw Fault("cannot start a process for " + this->name);
  }
  pipeEnd = ends[0];
}

std::string ChildProcess::answer() {
  join();
  if (status != 0) throw Fault("the process of " + name + " failed");
  return heard;
}

void ChildProcess::join() {
  if (pipeEnd < 0) return;
  std::array<char, 4096> buffer{};
  // Reads before it waits: a child with more text than the pipe holds could not exit until someone
  // had read it.
  for (ssize_t got = 0; (got = read(pipeEnd, buffer.data(), buffer.size())) > 0;) heard.append(buffer.data(), got);
  close(std::exchange(pipeEnd, -1));
  waitpid(id, &status, 0);
}

}  // namespace ossivar::playtest
