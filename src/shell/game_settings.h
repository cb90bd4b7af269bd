// The settings record: all that the game keeps between runs. `Utility` holds the one record of a running game, which
// its users change in place. Every field is always usable: what a stored record lacks, holds out of its range, or holds
// of the wrong kind, reads as its default (`wrongKindsIn` names the last). Keys that this version does not know are
// written back as they were read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace ossivar {

/// The player's progress in one level.
struct LevelProgress {
  std::array<int, 5> scores = {};  ///< The best final scores of passed plays, highest first.
  int score = 0;                   ///< The final score of the last finished play.
  bool pass = false;               ///< Whether that play passed.
  std::array<bool, 3> goals = {};  ///< Whether it met the goal in each slot.
  int star = 0;                    ///< The stars it earned, 0 to 3.
  bool sceneopen = false;          ///< The level has been opened by passing the one before.
  int x = 0, y = 0;                ///< The centre of the level's token, from the top left of the map image.
  int index = 1, sceneindex = 1;   ///< Both the level number.
  bool crystal = false;            ///< The level's crystal skull has been found.
};

/// Progress entries by level number, from 1. Any other number is a fault.
class ProgressList {
 public:
  explicit ProgressList(int levels) : entries(levels) {}

  LevelProgress& operator[](int level) { return entries[placeOf(level)]; }
  const LevelProgress& operator[](int level) const { return entries[placeOf(level)]; }
  int size() const { return static_cast<int>(entries.size()); }
  bool has(int level) const { return level >= 1 && level <= size(); }

 private:
  std::size_t placeOf(int level) const;

  std::vector<LevelProgress> entries;
};

class GameSettings {
 public:
  static constexpr int levelCount = 50;

  /// The record of a new player.
  GameSettings();
  explicit GameSettings(const nlohmann::json& stored);
  /// Names each known field of a stored record that holds the wrong kind of value, such as text where a number goes,
  /// and so reads as its default. Empty when there is none. An absent field is never wrong.
  static std::vector<std::string> wrongKindsIn(const nlohmann::json& stored);

  enum class Keys {
    AsRead,  ///< With the keys of the stored record that this version does not know, as they were read.
    Known,   ///< Only the fields of this version.
  };
  nlohmann::json toJson(Keys keys = Keys::AsRead) const;

  bool vibrateOn = true;
  bool soundOn = true;
  std::int64_t skulls = 0;  ///< The sum of the final scores of all finished levels, which no `int` would hold for long.
  int skullsfound = 0;      ///< Crystal skulls found.
  int lives = 500;          ///< One is lost for each failed level; may fall below 0.
  int tileshufflers = 500;  ///< Shuffle power-ups left.
  int movescontrol = 500;   ///< Extra-moves power-ups left.
  int timerewinders = 500;  ///< Time-rewind power-ups left.
  int slideIndex = 1;       ///< The current level: the last one passed, plus one. May lie past the last level.
  ProgressList scenes{levelCount};
  ProgressList hscenes{1};  ///< The hidden levels.

  // Carried in the file; nothing in the game depends on them.
  bool startup = true;
  int highScore = 0;
  bool GCActivated = false;
  bool showWelcome = true;
  bool musicOff = true;

 private:
  std::shared_ptr<const nlohmann::json> asRead;
};

}  // namespace ossivar
