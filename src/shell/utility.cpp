#include "shell/utility.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "services/json_text.h"

namespace ossivar {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

/// Copying and writing JSON recurse, so a value nested deeper than any sane file's would overflow the stack.
constexpr int deepestNesting = 100;

void cutBelow(json& value, int levels) {
  if (!value.is_structured()) return;
  if (levels == 0)
    value = nullptr;
  else
    for (json& member : value) cutBelow(member, levels - 1);
}

bool writeToDisk(const fs::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wbe");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                       fsync(fileno(file)) == 0;
  return std::fclose(file) == 0 && written;
}

bool replaceFile(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".tmp";
  if (writeToDisk(temporary, text) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace

ScreenMetrics::ScreenMetrics(const Screen& screen)
    : screenCentreX(screen.content.width / 2),
      screenCentreY(screen.content.height / 2),
      centerX(screenCentreX),
      centerY(screenCentreY),
      screenLeft(screen.visible().left),
      screenRight(screen.visible().right),
      screenTop(screen.visible().top),
      screenBottom(screen.visible().bottom),
      screenWidth(screenRight - screenLeft),
      screenHeight(screenBottom - screenTop),
      deviceW(screenWidth),
      deviceH(screenHeight) {}

Utility::Utility(const Engine& engine) : ScreenMetrics(engine.screen), engine(engine) {}

void Utility::loadSettings() {
  if (const auto stored = loadTable(settingsFile)) {
    gameSettings = GameSettings(*stored);
  } else {
    // A damaged file may still be worth mending by hand.
    const fs::path file = engine.documents / settingsFile;
    std::error_code noSuchFile;
    fs::rename(file, file.string() + ".bad", noSuchFile);
    gameSettings = GameSettings();
  }
  gameSettings.lives = 500;
  gameSettings.tileshufflers = 500;
  saveSettings();
}

bool Utility::saveTable(const GameSettings& t, const std::string& filename) const {
  return saveTable(t.toJson(), filename);
}

bool Utility::saveTable(const json& t, const std::string& filename) const {
  return replaceFile(engine.documents / filename, jsonText(t) + '\n');
}

std::optional<json> Utility::loadTable(const std::string& filename) const {
  std::ostringstream text;
  text << std::ifstream(engine.documents / filename, std::ios::binary).rdbuf();
  json table = json::parse(text.str(), nullptr, false);
  if (!table.is_object()) return std::nullopt;
  cutBelow(table, deepestNesting);
  return std::optional<json>(std::in_place, std::move(table));
}

IosAnswer Utility::iOSinfo(std::string_view param) const { return ossivar::iOSinfo(engine.device.info(), param); }

}  // namespace ossivar
