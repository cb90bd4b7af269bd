#include "shell/utility.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/engine.h"
#include "services/json_text.h"
#include "services/set_aside.h"
#include "shell/log.h"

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

/// The system's reason why the call before failed.
std::error_code lastFailure() { return {errno, std::generic_category()}; }

std::error_code writeToDisk(const fs::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wbe");
  if (!file) return lastFailure();
  std::error_code failure;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0 ||
      fsync(fileno(file)) != 0)
    failure = lastFailure();
  if (std::fclose(file) != 0 && !failure) failure = lastFailure();
  return failure;
}

std::error_code replaceFile(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".tmp";
  std::error_code failure = writeToDisk(temporary, text);
  if (!failure && std::rename(temporary.c_str(), path.c_str()) == 0) return {};
  if (!failure) failure = lastFailure();
  unlink(temporary.c_str());
  return failure;
}

/// Where a file is, wherever the game was started from.
std::string whole(const fs::path& path) {
  std::error_code unknown;
  return fs::absolute(path, unknown).lexically_normal().string();
}

/// An alert has room for a few lines of a path, the log for all of it. The cuts fall between letters.
std::string shortened(const fs::path& path) {
  constexpr std::size_t most = 120, head = 40;
  std::string text = whole(path);
  if (text.size() <= most) return text;
  const auto letterAt = [&](std::size_t at) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) ++at;
    return at;
  };
  const std::size_t headEnd = letterAt(head), tailStart = letterAt(text.size() - (most - head));
  return text.substr(0, headEnd) + "\u2026" + text.substr(tailStart);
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

Utility::Utility(Engine& engine) : ScreenMetrics(engine.screen), engine(engine) {}

void Utility::loadSettings() {
  if (!folderLock) folderLock.emplace(engine.documents);
  if (const auto stored = loadTable(settingsFile)) {
    gameSettings = GameSettings(*stored);
  } else {
    if (!yieldsToAnotherGame()) setAsideDamagedFile();
    gameSettings = GameSettings();
  }
  gameSettings.lives = 500;
  gameSettings.tileshufflers = 500;
  if (!yieldsToAnotherGame()) {
    saveSettings();
    return;
  }
  tell("Already running",
       fmt::format("Another window is already playing from\n{}\nThis one will not save, so that it cannot "
                   "overwrite what the other one saves.",
                   shortened(engine.documents)),
       fmt::format("Another game holds {}, so this one saves nothing", whole(engine.documents)));
}

void Utility::setAsideDamagedFile() {
  const fs::path file = engine.documents / settingsFile;
  std::error_code failure;
  if (fs::symlink_status(file, failure).type() == fs::file_type::not_found || failure) return;  // a first launch
  const fs::path asideAs = setAside(file, failure);
  if (asideAs.empty())
    tell("Progress could not be read",
         fmt::format("The saved progress in\n{}\nis damaged, and could not be set aside ({}). The game starts afresh.",
                     shortened(file), failure.message()),
         fmt::format("{} could not be read, nor set aside: {}", whole(file), failure.message()));
  else
    tell("Progress could not be read",
         fmt::format("The saved progress was damaged, so the game starts afresh. The old file is kept as\n{}",
                     shortened(asideAs)),
         fmt::format("{} could not be read, so the game starts afresh; it is kept as {}", whole(file), whole(asideAs)));
}

bool Utility::saveSettings() {
  if (yieldsToAnotherGame()) return false;  // as the player was told at the start
  const fs::path file = engine.documents / settingsFile;
  const std::error_code failure = replaceFile(file, jsonText(gameSettings.toJson()) + '\n');
  if (!failure) {
    failedSaveTold = false;
    return true;
  }
  if (!std::exchange(failedSaveTold, true))
    tell("Progress not saved",
         fmt::format("Your progress could not be saved in\n{}\n({}). What was saved before is kept, and the game "
                     "tries again at each save.",
                     shortened(engine.documents), failure.message()),
         fmt::format("Progress could not be saved to {}: {}", whole(file), failure.message()));
  return false;
}

void Utility::tell(const std::string& title, const std::string& text, const std::string& record) {
  engine.alerts.show({.title = title, .text = text, .buttons = {"OK"}});
  if (log) log->error(record);
}

bool Utility::saveTable(const GameSettings& t, const std::string& filename) const {
  return saveTable(t.toJson(), filename);
}

bool Utility::saveTable(const json& t, const std::string& filename) const {
  return !yieldsToAnotherGame() && !replaceFile(engine.documents / filename, jsonText(t) + '\n');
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
