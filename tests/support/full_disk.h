// A disk that is full for this process: no file it writes grows beyond a few bytes.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace ossivar {

/// While it lives, no file of this process grows beyond `most` bytes.
class FullDisk {
 public:
  explicit FullDisk(rlim_t most = 100) {
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit few{most, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &few);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before{};
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
};

}  // namespace ossivar
