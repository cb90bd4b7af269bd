/*
 * File, text and thread helpers for the rest of the tool.
 */
#include "support.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace ossivar::bake {

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

void writeFile(const fs::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary);
  // Flushing inside the test brings out a failed write here; the stream's destructor would swallow
  // it.
  if (!(out << content << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

void publish(const fs::path& target, const std::function<void(const fs::path&)>& make) {
  fs::create_directories(target.parent_path());
  // The draft lies beside the target, so the rename stays within one file system, and the thread's
  // id keeps two threads from sharing a draft.
  const fs::path draft = fmt::format("{}.{}.draft", target.string(), gettid());
  try {
    make(draft);
    fs::rename(draft, target);
  } catch (const std::exception&) {
    fs::remove_all(draft);
    // A folder cannot be renamed over another: some other bake has just made the same one.
    if (!fs::is_directory(target)) throw;
  }
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  for (auto start = text.find_first_not_of(separators); start != text.npos;) {
    const auto end = text.find_first_of(separators, start);
    pieces.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return pieces;
}

// Threads claim indices from a shared counter, and the caller works too: 4 threads for 10 items
// start 3 workers. A failure does not stop the other items; afterwards the one with the lowest
// index is rethrown.
void inParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  std::vector<std::exception_ptr> failures(count);
  const auto drain = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        work(index);
      } catch (const std::exception&) {
        failures[index] = std::current_exception();
      }
    }
  };
  std::vector<std::jthread> workers;
  while (workers.size() + 1 < std::min(threads, count)) workers.emplace_back(drain);
  drain();
  // Destroying a jthread joins it, so the failures are complete before they are read.
  workers.clear();
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace ossivar::bake
