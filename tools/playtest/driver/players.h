// Playing the level on show, through touches alone. A player has chance of its own, so that its choices take nothing
// from the game's.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/random.h"
#include "engine/time.h"
#include "playtest/driver/foresight.h"

namespace ossivar::playtest {

class Driver;

/// A level that neither takes a move nor ends for this long has stalled.
inline constexpr Duration stallTime = 120s;

enum class Style {
  Greedy,  ///< Waits for an idle board, then takes the swap that does most for the goals.
  Random,  ///< Waits likewise, then takes any swap that matches or combines.
  Hasty,   ///< Swipes at random whatever the board is doing, and now and then pauses.
};

inline constexpr std::array<std::string_view, 3> styleNames{"greedy", "random", "hasty"};
std::optional<Style> styleNamed(std::string_view name);

/// Chooses "Play", dismisses the how-to-play page or the intro, and waits for an idle board. False on a stall.
bool begin(Driver& driver);
/// Waits until the board is idle, the result shows, or the game waits for the player in another way. False on a stall.
bool settle(Driver& driver);

class Player {
 public:
  Player(Driver& driver, Style style);

  /// Plays, from wherever the level stands, until its result shows. False on a stall.
  bool playOut();
  /// Plays until the level has taken one more move, or is over. False on a stall.
  bool playMove();

  std::function<void(const Sight&)> onIdleBoard;  ///< Shown each idle board that the player comes across.

 private:
  void act(const LevelScene& level, Duration sinceLastMove);
  void actWithCare(const LevelScene& level);
  void actInHaste(const LevelScene& level, Duration sinceLastMove);
  Sight study(const LevelScene& level) const;
  std::optional<Swap> choose(const Sight& sight);
  void swipe(const Sight& sight, Swap swap);

  Driver& driver;
  const Style style;
  Random chance;
  std::vector<Swap> tried;  ///< Since the last move. A swipe fails where something else takes the touch.
};

}  // namespace ossivar::playtest
