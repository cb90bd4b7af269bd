/*
 * Loads and saves the player's progress as JSON in the documents folder, and refuses to write
 * wherever that could destroy progress that this game does not know. A load claims the folder,
 * reads and classifies the file, fills the record in memory, sets a bad file aside, then saves. A
 * save checks the claim, builds the text and hands it to `replaceFile`, which calls back into a
 * last look at the target. Two pieces of state tie these together: `savesHere`, which once cleared
 * ends saving for the run, and `settingsSeen`, the text that the last look compares with the file.
 * Load before the first save, since without a folder lock `mayWrite` has no claim to check.
 */
#include "shell/utility.h"

#include <fmt/format.h>

#include <cctype>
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
  // The default stands for a missing file. `Unreadable` and `Damaged` lead to different ends: a
  // load leaves an unreadable settings file where it is and stops saving, while it moves a damaged
  // one aside and goes on.
  enum class Found { Nothing, Record, Unreadable, Damaged } found = Found::Nothing;
  json record = {};         ///< A JSON object, where one was `Record`.
  std::string text = {};    ///< The file as it was read, where it was `Record`.
  std::string reason = {};  ///< Why it is `Unreadable` or `Damaged`.
  bool standIn = false;     ///< `Damaged` since something else stands in the file's place.
};

/// Reads the file without ever waiting on it, and no more of it than a sane file holds.
Stored readStored(const fs::path& file) {
  using Found = Stored::Found;
  WholeFile read = readWholeFile(file, largestFile);
  const auto damaged = [&](std::string reason) { return Stored{.found = Found::Damaged, .reason = std::move(reason)}; };
  switch (read.found) {
    case WholeFile::Found::Nothing: return {};
    case WholeFile::Found::Unreadable: return {.found = Found::Unreadable, .reason = read.reason};
    case WholeFile::Found::StandIn: return {.found = Found::Damaged, .reason = read.reason, .standIn = true};
    case WholeFile::Found::TooLarge: return damaged("it is larger than 1 MB");
    case WholeFile::Found::File: break;
  }
  // The depth is judged on the raw text, so a file that nests too deeply is turned away before any
  // JSON value is built from it.
  if (nestedDeeperThan(read.text, deepestNesting))
    return damaged(fmt::format("it nests deeper than {} levels", deepestNesting));
  // With `false` as the third argument the parser throws nothing on bad input, and returns a
  // discarded value instead.
  json record = json::parse(read.text, nullptr, false);
  if (record.is_discarded()) return damaged("it is not JSON");
  // Valid JSON is not enough: a file that holds `[1, 2]` or `7` parses well and is still damaged
  // here, since settings and tables are read by key.
  if (!record.is_object()) return damaged("it holds no JSON object");
  // The exact text travels with the record, because `settingsSeen` is compared byte for byte with
  // what a later look finds.
  return {.found = Found::Record, .record = std::move(record), .text = std::move(read.text)};
}

/// What the log keeps of a damaged file that could not be set aside.
std::string keptDamaged(const fs::path& file, const std::string& damage, const std::error_code& failure) {
  return fmt::format("{} is damaged ({}), and could not be set aside ({}), so it is kept", wholePath(file), damage,
                     failure.message());
}

/// Whether the game's next start could read the text back: a file it wrote is never called damaged.
bool readsBack(const std::string& text) {
  // These are the limits that `readStored` applies. Change them in one place only, and the game
  // could write a file that its next start sets aside as damaged.
  return text.size() <= largestFile && !nestedDeeperThan(text, deepestNesting);
}

/// The first few of a list, for an alert; the log has room for all of them.
std::string fewOf(const std::vector<std::string>& items) {
  constexpr std::size_t few = 3;
  if (items.size() <= few) return fmt::to_string(fmt::join(items, "; "));
  // With five items this gives the first three and "and 2 more". The list is longer than `few`
  // here, so `begin() + few` stays inside it.
  return fmt::format("{}; and {} more, which the log names", fmt::join(items.begin(), items.begin() + few, "; "),
                     items.size() - few);
}

std::string capitalised(std::string text) {
  // The cast to `unsigned char` is needed, as `toupper` is undefined for the negative values that
  // a plain `char` may hold.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

/// An alert has room for a few lines of a path, the log for all of it. The cuts fall between letters.
std::string shortened(const fs::path& path) {
  // Both are counts of bytes. A plain ASCII path of 200 bytes keeps its first 40, then the
  // ellipsis, then everything from offset 120, its last 80.
  constexpr std::size_t most = 120, head = 40;
  std::string text = wholePath(path);
  if (text.size() <= most) return text;
  // Moves a cut forward past UTF-8 continuation bytes, those of the form 10xxxxxx, to the start of
  // the next letter or the end of the text. The head may thus grow by a few bytes and the tail
  // shrink.
  const auto letterAt = [&](std::size_t at) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) ++at;
    return at;
  };
  const std::size_t headEnd = letterAt(head), tailStart = letterAt(text.size() - (most - head));
  return text.substr(0, headEnd) + "\u2026" + text.substr(tailStart);
}

}  // namespace

// Members are initialised in the order of their declaration, whatever the order of this list. The
// centres, the edges and the size must therefore stay declared ahead of the members computed from
// them.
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
  // A second load keeps the lock it has. It must exist before `mayWrite` is asked below, which
  // otherwise finds nothing to check and allows the write.
  if (!folderLock) folderLock.emplace(engine.documents);
  const Stored stored = readStored(file);
  const std::vector<std::string> wrongKinds =
      stored.found == Found::Record ? GameSettings::wrongKindsIn(stored.record) : std::vector<std::string>{};
  // The record is filled before any question of writing, so the game has something to play with
  // even where it may not save.
  gameSettings = stored.found == Found::Record ? GameSettings(stored.record) : GameSettings();
  gameSettings.lives = 500;
  gameSettings.tileshufflers = 500;
  // Without this, the save at the end of the load would find text at the file that it does not
  // know, and would give up saving.
  if (stored.found == Found::Record) settingsSeen = stored.text;

  if (!mayWrite()) return;  // the player has heard why
  if (stored.found == Found::Unreadable)
    return refuseToSave(
        "Progress could not be read",
        fmt::format("Your saved progress in\n{}\ncould not be read ({}). This window plays without saving, so that "
                    "it cannot overwrite it.",
                    shortened(file), stored.reason),
        fmt::format("{} could not be read ({}), so this game saves nothing", wholePath(file), stored.reason));
  if (stored.standIn) {
    setAsideStandInForSettings(stored.reason);
  } else if (stored.found == Found::Damaged)
    setAsideSettings(
        stored.reason, fmt::format("could not be read ({}), so the game starts afresh", stored.reason),
        {.title = "Progress could not be read", .text = "The saved progress was damaged, so the game starts afresh."});
  if (!wrongKinds.empty()) setAsideForWrongKinds(wrongKinds);
  // Setting the file aside may have failed just above, which clears `savesHere`. Otherwise this
  // puts the refilled lives and shuffles on disk.
  if (savesHere) saveSettings();
}

void Utility::setAsideForWrongKinds(const std::vector<std::string>& wrongKinds) {
  const bool one = wrongKinds.size() == 1;
  setAsideSettings(fmt::to_string(fmt::join(wrongKinds, "; ")),
                   fmt::format("holds {}, so {} back to {} default and all else is kept", fmt::join(wrongKinds, "; "),
                               one ? "that value goes" : "those values go", one ? "its" : "their"),
                   {.title = "Part of the progress reset",
                    .text = fmt::format("Part of the saved progress went back to its default: {}. All else is kept.",
                                        fewOf(wrongKinds))});
}

// A failure here ends saving for the whole run, unlike in `setAsideDamagedSettings`, where the
// next save tries again.
void Utility::setAsideSettings(const std::string& damage, const std::string& record, const Told& told) {
  const fs::path file = engine.documents / settingsFile;
  std::error_code failure;
  const fs::path asideAs = setAside(file, failure);
  if (asideAs.empty())
    return refuseToSave(
        told.title,
        fmt::format("The saved progress in\n{}\nis damaged, and could not be set aside ({}). This window plays "
                    "without saving, so that the file stays as it is.",
                    shortened(file), failure.message()),
        fmt::format("{} could not be read ({}), nor set aside ({}), so this game saves nothing", wholePath(file),
                    damage, failure.message()));
  // Nothing of this game's stands at the file any more. An empty optional equals no text, so a
  // readable file that turns up there before the save is not overwritten.
  settingsSeen.reset();
  tell(told.title, fmt::format("{} The old file is kept as\n{}", told.text, shortened(asideAs)),
       fmt::format("{} {}; it is kept as {}", wholePath(file), record, wholePath(asideAs)));
}

void Utility::setAsideStandInForSettings(const std::string& standInKind) {
  const fs::path file = engine.documents / settingsFile;
  const StandInSetAside standIn = setAsideStandIn(file);
  if (standIn.asideAs.empty())
    return refuseToSave("Progress could not be read",
                        fmt::format("{} stands in the place of the saved progress in\n{}\nand could not be set "
                                    "aside. This window plays without saving, so that it stays as it is.",
                                    capitalised(standInKind), shortened(file)),
                        standIn.note + ", so this game saves nothing");
  settingsSeen.reset();
  tell("Progress could not be read",
       fmt::format("{} stood in the place of the saved progress, so the game starts afresh. It is kept as\n{}",
                   capitalised(standInKind), shortened(standIn.asideAs)),
       standIn.note);
}

// The alert names the settings file, but the look goes to `target`, which differs from it where
// the file is a link. Suppose this game last wrote text B and a backup with text A is put back: A
// is not `settingsSeen`, so the file is kept and saving ends.
bool Utility::mayReplaceSettings(const fs::path& target) {
  using Found = Stored::Found;
  const fs::path file = engine.documents / settingsFile;
  const Stored there = readStored(target);
  // Nothing there to overwrite, nor in a stand-in, which holds no progress; the save set aside the one there as it
  // began.
  if (there.found == Found::Nothing || there.standIn) return true;
  if (there.found == Found::Record && there.text == settingsSeen) return true;
  if (there.found == Found::Damaged) return setAsideDamagedSettings(target, there.reason);
  // Two cases are left here: a readable record with other text, and a file that cannot be read and
  // so cannot be compared.
  refuseToSave("Progress changed elsewhere",
               fmt::format("The saved progress in\n{}\nhas changed since this window read it. This window plays on "
                           "without saving, so that it cannot overwrite it. Start the game again to play from it.",
                           shortened(file)),
               fmt::format("{} has changed since this game last read or saved it, so this game saves nothing more",
                           wholePath(file)));
  return false;
}

// Only the save under way fails: `savesHere` stays true, so the next one looks at the file again.
bool Utility::setAsideDamagedSettings(const fs::path& file, const std::string& damage) {
  const std::error_code failure = setAsideDamaged(file, damage);
  if (failure) {
    tellFailedSave(keptDamaged(file, damage, failure),
                   fmt::format("Your progress could not be saved: the file in\n{}\nis damaged ({}), and could not be "
                               "set aside ({}). It stays as it is, and the game tries again at each save.",
                               shortened(file), damage, failure.message()));
    return false;
  }
  settingsSeen.reset();
  return true;
}

// No text is remembered for these files, so a readable one is replaced whatever it holds, unlike
// the settings file.
bool Utility::mayReplaceTable(const fs::path& target) {
  const Stored there = readStored(target);
  if (there.found != Stored::Found::Damaged || there.standIn) return true;  // the save set a stand-in aside
  const std::error_code failure = setAsideDamaged(target, there.reason);
  if (failure && log) log->error(keptDamaged(target, there.reason, failure));
  return !failure;
}

// An empty error code means that the file was moved away and its place is free, so callers test
// the result as a failure.
std::error_code Utility::setAsideDamaged(const fs::path& file, const std::string& damage) {
  std::error_code failure;
  const fs::path asideAs = setAside(file, failure);
  if (!asideAs.empty() && log)
    log->error(fmt::format("{} was damaged ({}), and is kept as {}", wholePath(file), damage, wholePath(asideAs)));
  return failure;
}

Replacement Utility::replace(const fs::path& file, const std::string& text, const LastLook& mayReplace) {
  Replacement replaced = replaceFile(file, text, mayReplace);
  if (log)
    for (const std::string& line : replaced.setAside) log->error(line);
  return replaced;
}

Replacement Utility::replaceSettings(const std::string& text) {
  Replacement replaced = replace(engine.documents / settingsFile, text,
                                 [this](const fs::path& target) { return mayReplaceSettings(target); });
  // After a failure the earlier text stays, for `tellFailedWrite` to compare with the file and for
  // the next save's last look.
  if (!replaced.failure) settingsSeen = text;
  return replaced;
}

bool Utility::mayWrite() {
  // No alert here: `refuseToSave` gave one when it cleared the flag, and nothing sets the flag
  // again.
  if (!savesHere) return false;
  if (!folderLock) return true;  // nothing has been loaded, so there is nothing of another game's to overwrite
  const std::string folder = shortened(engine.documents);
  const FolderLock::Claim claim = folderLock->recheck();
  for (const std::string& line : folderLock->handOverNotes())
    if (log) log->error(line);
  switch (claim) {
    case FolderLock::Claim::Held:
    case FolderLock::Claim::Absent:  // the write fails on its own, and says why
      return true;
    case FolderLock::Claim::HeldElsewhere:
      refuseToSave("Already running",
                   fmt::format("Another window is already playing from\n{}\nThis one will not save, so that it cannot "
                               "overwrite what the other one saves.",
                               folder),
                   fmt::format("Another game holds {}, so this one saves nothing", wholePath(engine.documents)));
      return false;
    case FolderLock::Claim::Impossible:
      refuseToSave("Progress not saved",
                   fmt::format("This window could not claim\n{}\n({}), so it cannot tell whether another one plays "
                               "from there. It will not save, so that it cannot overwrite what another one saves.",
                               folder, folderLock->failure().message()),
                   fmt::format("{} cannot be claimed ({}), so this game saves nothing", wholePath(engine.documents),
                               folderLock->failure().message()));
      return false;
  }
  // Reached only with a claim that no case above names; the answer is then not to write.
  return false;
}

void Utility::refuseToSave(const std::string& title, const std::string& text, const std::string& record) {
  savesHere = false;
  tell(title, text, record);
}

bool Utility::saveSettings() {
  if (!mayWrite()) return false;  // as the player was told
  const Replacement replaced = replaceSettings(settingsText());
  // Tested ahead of `failure`, so that the player does not get a second alert for the same save.
  if (replaced.keptByLastLook) return false;  // the last look told the player why
  if (replaced.failure) {
    tellFailedWrite(replaced);
    return false;
  }
  // Both memories are cleared, so a failure after this success is shown and logged again, even if
  // its words are the same.
  failedSaveTold = false;
  failureLogged.clear();
  if (!replaced.standInAside.empty())
    engine.alerts.show(
        {.title = "Progress saved anew",
         .text = fmt::format("{} stood in the place of your saved progress in\n{}\nIt is kept beside "
                             "it, and the game has saved your progress afresh.",
                             capitalised(replaced.standInAside), shortened(engine.documents / settingsFile)),
         .buttons = {"OK"}});
  return true;
}

std::string Utility::settingsText() {
  // The line feed is added before the check, so the size that is judged is the size that is
  // written.
  std::string text = jsonText(gameSettings.toJson()) + '\n';
  if (readsBack(text)) return text;
  // What this version does not know has grown too large to be read again; the progress itself always fits.
  if (log)
    log->error(
        fmt::format("{} would be too large to read again with the keys that this game does not know, so they "
                    "are left out",
                    wholePath(engine.documents / settingsFile)));
  return jsonText(gameSettings.toJson(GameSettings::Keys::Known)) + '\n';
}

// Reads the file again rather than trusting that the old one survived. If B was saved and saving C
// fails, finding B there gives the "is kept" wording; finding anything else, or nothing, says that
// it is gone. With no text seen, the alert makes no claim about earlier progress.
void Utility::tellFailedWrite(const Replacement& replaced) {
  const fs::path file = engine.documents / settingsFile;
  const std::string reason = replaced.failure.message();
  const Stored there = readStored(file);
  const bool kept = there.found == Stored::Found::Record && there.text == settingsSeen;
  const char* afterwards = kept           ? "What was saved before is kept, and the game tries again at each save."
                           : settingsSeen ? "What was saved before is no longer there, and the game tries again at "
                                            "each save."
                                          : "The game tries again at each save.";
  tellFailedSave(fmt::format("Progress could not be saved to {}: {}", wholePath(file), reason),
                 fmt::format("Your progress could not be saved in\n{}\n({}). {}", shortened(replaced.refusedBy), reason,
                             afterwards));
}

// The log and the player are spared repeats by separate rules. Two saves that fail for a full disk
// and a third for a denied permission give two log lines, but a single alert.
void Utility::tellFailedSave(const std::string& record, const std::string& text) {
  if (log && record != failureLogged) log->error(record);
  failureLogged = record;
  if (std::exchange(failedSaveTold, true)) return;
  engine.alerts.show({.title = "Progress not saved", .text = text, .buttons = {"OK"}});
}

void Utility::tell(const std::string& title, const std::string& text, const std::string& record) {
  engine.alerts.show({.title = title, .text = text, .buttons = {"OK"}});
  if (log) log->error(record);
}

bool Utility::saveTable(const GameSettings& t, const std::string& filename) {
  const json record = t.toJson();
  return saveTable(readsBack(jsonText(record)) ? record : t.toJson(GameSettings::Keys::Known), filename);
}

// Shows no alert of its own for a refused write, so the caller has to look at the answer.
bool Utility::saveTable(const json& t, const std::string& filename) {
  const fs::path file = engine.documents / filename;
  const std::string text = jsonText(t) + '\n';
  // A table given as plain JSON has no shorter form to fall back on, so one that could not be read
  // back is refused and the old file stays.
  if (!mayWrite() || !readsBack(text)) return false;
  // The settings file goes through `replaceSettings` so that `settingsSeen` follows it; otherwise
  // the next `saveSettings` would take this text for a change from elsewhere. `gameSettings` is
  // not updated, so that next save writes the record in memory over `t`.
  if (filename == settingsFile) return !replaceSettings(text).failure;
  return !replace(file, text, [this](const fs::path& target) { return mayReplaceTable(target); }).failure;
}

// Needs no claim on the folder, so it also works after saving has ended. A missing, an unreadable
// and a damaged file all give the same empty answer.
std::optional<json> Utility::loadTable(const std::string& filename) const {
  Stored stored = readStored(engine.documents / filename);
  if (stored.found != Stored::Found::Record) return std::nullopt;
  // `in_place` builds the value directly inside the optional, which leaves no doubt over the many
  // implicit conversions of `json`.
  return std::optional<json>(std::in_place, std::move(stored.record));
}

// The namespace is spelled out because the bare name would find this method, which hides the free
// function.
IosAnswer Utility::iOSinfo(std::string_view param) const { return ossivar::iOSinfo(engine.device.info(), param); }

}  // namespace ossivar
