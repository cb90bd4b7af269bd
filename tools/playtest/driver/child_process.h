// A piece of work done in a copy of this process, which answers with a text.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace ossivar::playtest {

class ChildProcess {
 public:
  /// Starts at once. `name` is for the fault that tells of its failure.
  ChildProcess(std::string name, const std::function<std::string()>& work);
  /// Waits for it to end.
  ~ChildProcess() { join(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Waits for the answer. Work that threw or crashed is a fault.
  std::string answer();

 private:
  /// Collects the answer and the exit status, once.
  void join();

  const std::string name;
  pid_t id = 0;
  int pipeEnd = -1;
  std::string heard;
  int status = 0;
};

}  // namespace ossivar::playtest
