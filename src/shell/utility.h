// What every screen needs: the screen metrics, the settings record and its file. A running game owns one `Utility`.
#pragma once

#include <filesystem>
#include <optional>

#include "shell/game_settings.h"
#include "shell/iosinfo.h"

namespace ossivar {

class Engine;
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
  explicit Utility(const Engine& engine);

  /// Takes the stored record, if there is a readable one, refills lives and shuffles, and saves the result.
  void loadSettings();
  bool saveSettings() const { return saveTable(gameSettings, settingsFile); }

  /// Replaces a file of the documents folder, all at once. False when it could not, and the old file is then whole.
  bool saveTable(const GameSettings& t, const std::string& filename) const;
  bool saveTable(const nlohmann::json& t, const std::string& filename) const;
  /// Nothing when the file is missing or does not hold a JSON object.
  std::optional<nlohmann::json> loadTable(const std::string& filename) const;

  IosAnswer iOSinfo(std::string_view param = {}) const;

  bool Debug = false;  ///< Shows the memory readouts, the HUD's counters and the power-up controls.
  GameSettings gameSettings;

 private:
  const Engine& engine;
};

}  // namespace ossivar
