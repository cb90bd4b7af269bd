// What every screen needs: the screen metrics, the settings record and its file. A running game owns one `Utility`.
// Whatever goes wrong with the file is told to the player in an alert, and to the log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "services/whole_files.h"
#include "shell/folder_lock.h"
#include "shell/game_settings.h"
#include "shell/iosinfo.h"

namespace ossivar {

class Engine;
class Log;
struct Screen;

/// In content units. They are computed once and do not follow the window.
struct ScreenMetrics {
  explicit ScreenMetrics(const Screen& screen);

  const double screenCentreX, screenCentreY;                      ///< Half the content width and height.
  const double centerX, centerY;                                  ///< The same point.
  const double screenLeft, screenRight, screenTop, screenBottom;  ///< The edges of the visible area.
  const double screenWidth, screenHeight;                         ///< Its size.
  const double deviceW, deviceH;                                  ///< The same size.
};

class Utility : public ScreenMetrics {
 public:
  static constexpr int MaxScenes = GameSettings::levelCount;  ///< The highest level number.
  static constexpr const char* settingsFile = "settings.json";

  /// Holds a new player's record until `loadSettings`, and touches no file.
  explicit Utility(Engine& engine);

  /// Claims the documents folder for this game, takes the stored record if there is a readable one, refills lives and
  /// shuffles, and saves the result. A damaged file is set aside; so is one with a field of the wrong kind, which
  /// alone goes back to its default. While another game holds the folder, or none can claim it, and where the stored
  /// file can be neither read nor set aside, this one writes nothing there for the rest of its run, so that it
  /// overwrites nothing; the player is told why.
  void loadSettings();
  /// A failure is told once, and again only after a save has succeeded; the file keeps what was saved before. A save
  /// through a link goes to the file it points to, and the link stays. Text at the file that this game has not read or
  /// written itself, such as a backup put in its place, is never saved over: the game then plays on without saving. It
  /// looks at the file last of all, right before the new one takes its place.
  bool saveSettings();

  /// Replaces a file of the documents folder, all at once. False when it could not, and the old file is then whole.
  /// A damaged file there is set aside, right before the new one takes its place.
  bool saveTable(const GameSettings& t, const std::string& filename);
  bool saveTable(const nlohmann::json& t, const std::string& filename);
  /// Nothing when the file is missing or does not hold a JSON object.
  std::optional<nlohmann::json> loadTable(const std::string& filename) const;

  IosAnswer iOSinfo(std::string_view param = {}) const;

  bool Debug = false;  ///< Shows the memory readouts, the HUD's counters and the power-up controls.
  GameSettings gameSettings;
  Log* log = nullptr;  ///< Hears what went wrong with the file, once there is one.

 private:
  /// Whether this game may write to the folder now. It checks the claim first, since the folder may have been made
  /// anew, and another game may hold the new one; the player is told when that ends the saves, and the log hears what
  /// stood in the lock file's place.
  bool mayWrite();
  void refuseToSave(const std::string& title, const std::string& text, const std::string& record);
  /// An alert's title and first words.
  struct Told {
    std::string title, text;
  };
  /// Sets the settings file aside for its `damage`, and says so: `record` for the log, after the file's name, and
  /// `told` to the player.
  void setAsideSettings(const std::string& damage, const std::string& record, const Told& told);
  /// Sets the settings file aside for the fields of the wrong kind that it holds, which go back to their defaults.
  void setAsideForWrongKinds(const std::vector<std::string>& wrongKinds);
  /// Sets aside a folder, a pipe or the like that stands where the settings file belongs, and says so.
  void setAsideStandInForSettings(const std::string& standInKind);
  void tell(const std::string& title, const std::string& text, const std::string& record);
  /// The last look before a save takes the place of the settings file at `target`: false where the file holds text
  /// that this game has not read or written, which it must keep, and where it is damaged and cannot be set aside. A
  /// damaged one is set aside, and anything else in its place was set aside as the save began.
  bool mayReplaceSettings(const std::filesystem::path& target);
  /// Sets the damaged settings file aside; where it cannot be, the save fails and the player is told.
  bool setAsideDamagedSettings(const std::filesystem::path& file, const std::string& damage);
  /// The last look before a save takes the place of another of the game's files: a damaged one is set aside, and one
  /// that cannot be is kept.
  bool mayReplaceTable(const std::filesystem::path& target);
  /// Sets a damaged file aside before it is saved over, and tells the log where it is kept; the reason where it could
  /// not be, and the file must stay.
  std::error_code setAsideDamaged(const std::filesystem::path& file, const std::string& damage);
  /// The record as the settings file is to hold it, which the next start can always read.
  std::string settingsText();
  /// Replaces the settings file with `text`, which this game then knows as its own.
  Replacement replaceSettings(const std::string& text);
  /// Tells of a save that the system refused, and whether what was saved before is still there.
  void tellFailedWrite(const Replacement& replaced);
  /// Tells the log each new `record` of a failed save, and the player the first failure since the last save that
  /// worked, in the alert's `text`.
  void tellFailedSave(const std::string& record, const std::string& text);
  /// Replaces the file, and logs whatever stood in the way of it.
  Replacement replace(const std::filesystem::path& file, const std::string& text, const LastLook& mayReplace);

  Engine& engine;
  std::optional<FolderLock> folderLock;
  bool savesHere = true;        ///< False once this game has given up saving for the rest of its run.
  bool failedSaveTold = false;  ///< The player has heard of the failures since the last successful save.
  std::string failureLogged;    ///< The failure last written to the log, which hears each new one.
  /// The text that this game last read at the settings file or wrote there; nothing where none stood there.
  std::optional<std::string> settingsSeen;
};

}  // namespace ossivar
