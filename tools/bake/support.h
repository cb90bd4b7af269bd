// Small things that every part of the baker uses. A failure is a `std::runtime_error` that names the file at fault.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ossivar::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, std::string_view content);

/// Has `make` write a file or folder under a passing name, then renames it, so that other bakes never see half of it.
void publish(const fs::path& target, const std::function<void(const fs::path&)>& make);

/// The pieces of `text` between any of the `separators`, without the empty ones.
std::vector<std::string> split(std::string_view text, std::string_view separators = " \t\r\n");

/// Calls `work` with every index below `count`. If calls fail, the rest still run and the earliest failure is thrown.
void inParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

/// Runs `action`; if it fails, the message is made to start with `place`.
template <typename Action>
auto blaming(const std::string& place, Action action) {
  try {
    return action();
  } catch (const std::exception& error) {
    throw std::runtime_error(place + ": " + error.what());
  }
}

}  // namespace ossivar::bake
