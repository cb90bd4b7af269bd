#include "shell/utility.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "engine/engine.h"
#include "services/json_text.h"
#include "services/own_files.h"
#include "services/set_aside.h"
#include "shell/log.h"

namespace ossivar {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

/// The game writes some 7 KB. A file many times larger did not come from it, and is not worth the wait to read.
constexpr std::size_t largestFile = 1 << 20;
/// The game's own files nest four levels deep.
constexpr int deepestNesting = 100;

/// What stands in one of the game's JSON files.
struct Stored {
  enum class Found { Nothing, Record, Unreadable, Damaged } found = Found::Nothing;
  json record = {};         ///< A JSON object, where one was `Record`.
  std::string reason = {};  ///< Why it is `Unreadable` or `Damaged`.
};

/// Reads the file without ever waiting on it, and no more of it than a sane file holds.
Stored readStored(const fs::path& file) {
  using Found = Stored::Found;
  if (const std::string standIn = standInAt(file); !standIn.empty())
    return {.found = Found::Damaged, .reason = standIn + " stands in its place"};
  std::error_code failure;
  const int descriptor = openRegularFile(file, O_RDONLY, failure);
  if (descriptor < 0) {
    if (failure == std::errc::no_such_file_or_directory || failure == std::errc::not_a_directory) return {};
    if (failure == notRegularFile()) return {.found = Found::Damaged, .reason = failure.message()};
    return {.found = Found::Unreadable, .reason = failure.message()};
  }
  const std::string text = readAtMost(descriptor, largestFile + 1, failure);
  close(descriptor);
  if (failure) return {.found = Found::Unreadable, .reason = failure.message()};
  if (text.size() > largestFile) return {.found = Found::Damaged, .reason = "it is larger than 1 MB"};
  if (nestedDeeperThan(text, deepestNesting))
    return {.found = Found::Damaged, .reason = fmt::format("it nests deeper than {} levels", deepestNesting)};
  json record = json::parse(text, nullptr, false);
  if (record.is_discarded()) return {.found = Found::Damaged, .reason = "it is not JSON"};
  if (!record.is_object()) return {.found = Found::Damaged, .reason = "it holds no JSON object"};
  return {.found = Found::Record, .record = std::move(record)};
}

/// Where a save goes: the file itself, or the file that a link there points to, so that the link stays one.
fs::path saveTarget(const fs::path& path) {
  constexpr int mostLinks = 40;  // as many as the system follows
  fs::path target = path;
  for (int link = 0; link < mostLinks; ++link) {
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(target, failure))) break;
    const fs::path next = fs::read_symlink(target, failure);
    if (failure) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

std::error_code writeToDisk(int descriptor, const std::string& text) {
  if (const std::error_code failure = writeAll(descriptor, text)) return failure;
  return fsync(descriptor) == 0 ? std::error_code() : lastFailure();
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
  using Found = Stored::Found;
  const fs::path file = engine.documents / settingsFile;
  if (!folderLock) folderLock.emplace(engine.documents);
  Stored stored = readStored(file);
  if (stored.found == Found::Record) {
    stored.reason = GameSettings::wrongKindIn(stored.record);
    if (!stored.reason.empty()) stored.found = Found::Damaged;
  }
  gameSettings = stored.found == Found::Record ? GameSettings(stored.record) : GameSettings();
  gameSettings.lives = 500;
  gameSettings.tileshufflers = 500;
  somethingSaved = stored.found == Found::Record;

  if (!mayWrite()) return;  // the player has heard why
  if (stored.found == Found::Unreadable)
    return refuseToSave(
        "Progress could not be read",
        fmt::format("Your saved progress in\n{}\ncould not be read ({}). This window plays without saving, so that "
                    "it cannot overwrite it.",
                    shortened(file), stored.reason),
        fmt::format("{} could not be read ({}), so this game saves nothing", whole(file), stored.reason));
  if (stored.found == Found::Damaged) setAsideDamagedFile(stored.reason);
  if (savesHere) saveSettings();
}

void Utility::setAsideDamagedFile(const std::string& damage) {
  const fs::path file = engine.documents / settingsFile;
  std::error_code failure;
  const fs::path asideAs = setAside(file, failure);
  if (asideAs.empty())
    return refuseToSave(
        "Progress could not be read",
        fmt::format("The saved progress in\n{}\nis damaged, and could not be set aside ({}). This window plays "
                    "without saving, so that the file stays as it is.",
                    shortened(file), failure.message()),
        fmt::format("{} could not be read ({}), nor set aside ({}), so this game saves nothing", whole(file), damage,
                    failure.message()));
  tell("Progress could not be read",
       fmt::format("The saved progress was damaged, so the game starts afresh. The old file is kept as\n{}",
                   shortened(asideAs)),
       fmt::format("{} could not be read ({}), so the game starts afresh; it is kept as {}", whole(file), damage,
                   whole(asideAs)));
}

bool Utility::mayWrite() {
  if (!savesHere) return false;
  if (!folderLock) return true;  // nothing has been loaded, so there is nothing of another game's to overwrite
  const std::string folder = shortened(engine.documents);
  switch (folderLock->recheck()) {
    case FolderLock::Claim::Held:
    case FolderLock::Claim::Absent:  // the write fails on its own, and says why
      return true;
    case FolderLock::Claim::HeldElsewhere:
      refuseToSave("Already running",
                   fmt::format("Another window is already playing from\n{}\nThis one will not save, so that it cannot "
                               "overwrite what the other one saves.",
                               folder),
                   fmt::format("Another game holds {}, so this one saves nothing", whole(engine.documents)));
      return false;
    case FolderLock::Claim::Impossible:
      refuseToSave("Progress not saved",
                   fmt::format("This window could not claim\n{}\n({}), so it cannot tell whether another one plays "
                               "from there. It will not save, so that it cannot overwrite what another one saves.",
                               folder, folderLock->failure().message()),
                   fmt::format("{} cannot be claimed ({}), so this game saves nothing", whole(engine.documents),
                               folderLock->failure().message()));
      return false;
  }
  return false;
}

void Utility::refuseToSave(const std::string& title, const std::string& text, const std::string& record) {
  savesHere = false;
  tell(title, text, record);
}

bool Utility::saveSettings() {
  if (!mayWrite()) return false;  // as the player was told
  const fs::path file = engine.documents / settingsFile;
  const std::error_code failure = replaceFile(file, jsonText(gameSettings.toJson()) + '\n');
  if (!failure) {
    somethingSaved = true;
    failedSaveTold = false;
    failureLogged.clear();
    return true;
  }
  if (log && failure.message() != failureLogged)
    log->error(fmt::format("Progress could not be saved to {}: {}", whole(file), failure.message()));
  failureLogged = failure.message();
  if (!std::exchange(failedSaveTold, true))
    engine.alerts.show({.title = "Progress not saved",
                        .text = fmt::format("Your progress could not be saved in\n{}\n({}). {} at each save.",
                                            shortened(engine.documents), failure.message(),
                                            somethingSaved ? "What was saved before is kept, and the game tries again"
                                                           : "The game tries again"),
                        .buttons = {"OK"}});
  return false;
}

void Utility::tell(const std::string& title, const std::string& text, const std::string& record) {
  engine.alerts.show({.title = title, .text = text, .buttons = {"OK"}});
  if (log) log->error(record);
}

bool Utility::saveTable(const GameSettings& t, const std::string& filename) { return saveTable(t.toJson(), filename); }

bool Utility::saveTable(const json& t, const std::string& filename) {
  return mayWrite() && !replaceFile(engine.documents / filename, jsonText(t) + '\n');
}

// The new content goes to a temporary file of its own beside the target, which then takes the target's place all at
// once.
std::error_code Utility::replaceFile(const fs::path& path, const std::string& text) {
  const fs::path target = saveTarget(path), temporary = target.string() + ".tmp";
  std::error_code failure;
  const int descriptor = makeTemporary(temporary, failure);
  if (descriptor < 0) return failure;
  failure = writeToDisk(descriptor, text);
  if (close(descriptor) != 0 && !failure) failure = lastFailure();
  if (!failure && std::rename(temporary.c_str(), target.c_str()) != 0) failure = lastFailure();
  if (failure) unlink(temporary.c_str());
  return failure;
}

// Never opens what stands at the name: a file that an earlier save left is removed, and anything else set aside.
int Utility::makeTemporary(const fs::path& temporary, std::error_code& failure) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0) return descriptor;
    failure = lastFailure();
    if (failure != std::errc::file_exists) return -1;
    struct stat found {};
    if (lstat(temporary.c_str(), &found) == 0 && S_ISREG(found.st_mode)) {
      unlink(temporary.c_str());
      continue;
    }
    const fs::path asideAs = setAside(temporary, failure);
    if (asideAs.empty()) return -1;
    if (log)
      log->error(fmt::format("{} was in the way of a save, and is kept as {}", whole(temporary), whole(asideAs)));
  }
  failure = std::make_error_code(std::errc::file_exists);  // something keeps coming back to the name
  return -1;
}

std::optional<json> Utility::loadTable(const std::string& filename) const {
  Stored stored = readStored(engine.documents / filename);
  if (stored.found != Stored::Found::Record) return std::nullopt;
  return std::optional<json>(std::in_place, std::move(stored.record));
}

IosAnswer Utility::iOSinfo(std::string_view param) const { return ossivar::iOSinfo(engine.device.info(), param); }

}  // namespace ossivar
