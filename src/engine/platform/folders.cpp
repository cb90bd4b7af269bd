/*
 * Finds folders from the program's own location and the user's environment, creating none of them.
 */
#include "engine/platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/sdl.h"

namespace ossivar {
namespace {

using std::filesystem::path;

/// Empty unless the variable holds an absolute path.
path folderIn(const char* variable) {
  // A relative value is ignored, since it would depend on the working directory.
  const char* value = std::getenv(variable);
  return value && *value == '/' ? value : "";
}

path homeFolder() {
  if (path home = folderIn("HOME"); !home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : "/";
}

}  // namespace

path findAssetsFolder(const std::string& name) {
  const Owned<char, SDL_free> base(SDL_GetBasePath());
  const path program = base ? base.get() : ".";
  // Normalising works on the text alone: from /usr/bin, a program named demo gets
  // /usr/share/demo/assets, which also reads well in the error below.
  const path beside = program / "assets", installed = (program / "../share" / name / "assets").lexically_normal();
  std::error_code ignored;
  // The folder beside the program wins when both exist.
  for (const path& folder : {beside, installed})
    if (is_directory(folder, ignored)) return folder;
  throw std::runtime_error("cannot find the game's assets in " + beside.string() + " or " + installed.string());
}

path userDataFolder(const std::string& name) {
  const path chosen = folderIn("XDG_DATA_HOME");
  return (chosen.empty() ? homeFolder() / ".local/share" : chosen) / name;
}

}  // namespace ossivar
