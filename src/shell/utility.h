// What every screen needs: the screen metrics, the settings record and its file. A running game owns one `Utility`.
// Whatever goes wrong with the file is told to the player in an alert, and to the log.
#pragma once

#include <filesystem>
#include <optional>

#include "services/file_identity.h"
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
  /// through a link goes to the file it points to, and the link stays. A file that this game has not read or written
  /// itself, such as a backup put in its place, is never saved over: the game then plays on without saving.
  bool saveSettings();

  /// Replaces a file of the documents folder, all at once. False when it could not, and the old file is then whole.
  /// A damaged file there is set aside first.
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
  /// Whether the settings file is one that this game has not read or written, and must keep. A damaged one is set
  /// aside instead, and anything else in its place is left for the save to set aside.
  bool settingsChangedElsewhere();
  /// Sets a damaged file aside before it is saved over. False where it could not, and the file must stay.
  bool setAsideIfDamaged(const std::filesystem::path& file);
  /// The record as the settings file is to hold it, which the next start can always read.
  std::string settingsText();
  /// Remembers the settings file that this game has just written, and the folder it is in.
  void rememberSaved(const Replacement& replaced);
  /// Tells the log each new reason why a save failed, and the player the first one since the last save that worked.
  void tellFailedSave(const Replacement& replaced);
  /// Replaces the file, and logs whatever stood in the way of it.
  Replacement replace(const std::filesystem::path& file, const std::string& text);
  /// The folder's identity as it stands now.
  std::optional<FileIdentity> folderNow() const;

  Engine& engine;
  std::optional<FolderLock> folderLock;
  bool savesHere = true;        ///< False once this game has given up saving for the rest of its run.
  bool failedSaveTold = false;  ///< The player has heard of the failures since the last successful save.
  std::string failureLogged;    ///< The reason last written to the log, which hears each new one.
  /// The settings file that this game last read or wrote, and the folder it was in; nothing where none stood there.
  std::optional<FileIdentity> settingsSeen, folderSeen;
};

}  // namespace ossivar
