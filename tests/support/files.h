// Whole files as text.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ossivar {

/// Empty when there is no such file, or something else stands there: a pipe would wait for a writer.
inline std::string readFile(const std::filesystem::path& path) {
  if (!is_regular_file(path)) return {};
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace ossivar
