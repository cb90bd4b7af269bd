// Where a program's files are on this machine, whatever the working directory.
#pragma once

#include <filesystem>
#include <string>

namespace ossivar {

/// "assets" beside the program, or "../share/<name>/assets" once it is installed. Throws `std::runtime_error`, with a
/// line for the player, when neither is there.
std::filesystem::path findAssetsFolder(const std::string& name);

/// The program's folder in the user's standard data folder. It may not exist yet.
std::filesystem::path userDataFolder(const std::string& name);

}  // namespace ossivar
