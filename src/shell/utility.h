// What every screen needs: the screen metrics, the settings record and its file. A running game owns one `Utility`.
// Whatever goes wrong with the file is told to the player in an alert, and to the log.
#pragma once

#include <filesystem>
#include <optional>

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
  /// shuffles, and saves the result. A damaged file is set aside. While another game holds the folder, this one
  /// writes nothing there for the rest of its run.
  void loadSettings();
  /// A failure is told once, and again only after a save has succeeded; the file keeps what was saved before.
  bool saveSettings();

  /// Replaces a file of the documents folder, all at once. False when it could not, and the old file is then whole.
  bool saveTable(const GameSettings& t, const std::string& filename) const;
  bool saveTable(const nlohmann::json& t, const std::string& filename) const;
  /// Nothing when the file is missing or does not hold a JSON object.
  std::optional<nlohmann::json> loadTable(const std::string& filename) const;

  IosAnswer iOSinfo(std::string_view param = {}) const;

  bool Debug = false;  ///< Shows the memory readouts, the HUD's counters and the power-up controls.
  GameSettings gameSettings;
  Log* log = nullptr;  ///< Hears what went wrong with the file, once there is one.

 private:
  bool yieldsToAnotherGame() const { return folderLock && folderLock->heldElsewhere(); }
  void setAsideDamagedFile();
  void tell(const std::string& title, const std::string& text, const std::string& record);

  Engine& engine;
  std::optional<FolderLock> folderLock;
  bool failedSaveTold = false;
};

}  // namespace ossivar
