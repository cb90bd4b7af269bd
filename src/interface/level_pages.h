// The menu's two pages about a level: what it asks of the player, and how the player did. Positions count from the
// middle of the glass. A page is shown by making its group opaque.
#pragma once

#include <array>
#include <string>

#include "engine/scope.h"
#include "levels/scenemaps.h"

namespace ossivar {

struct LevelProgress;

/// What the two pages have in common: a title, and a line for each goal.
class LevelPage {
 public:
  void describe(const std::string& levelTitle, const Goals& goals) const;

  const Group group;

 protected:
  /// `tablet` is the picture that the page is written on, and `height` that picture's.
  LevelPage(const Group& menu, std::string_view tablet, double height);

  Text title;
  std::array<Text, 3> goalLines;
};

class StartPage : public LevelPage {
 public:
  explicit StartPage(const Group& menu);

  void showOutOfLives(bool show) const { outOfLives->alpha = show ? 1 : 0; }
  void showPlayCounts(int played, int passed, int failed) const;

 private:
  Text outOfLives;
  std::array<Text, 3> playCounts;
};

class EndPage : public LevelPage {
 public:
  static constexpr double statusY = -318;

  /// `scope` is the menu's. `figures` holds the hero's moods, and `marks` the stars and thumbs.
  EndPage(Scope& scope, const Group& menu, const SpriteSet& figures, const SpriteSet& marks);

  void setStatus(std::string_view status) const { gamestatus.setText(status); }
  /// Shows a level's saved result, and settles which mood the hero will be in.
  void showResult(const LevelProgress& result);
  /// Turns the thumb of each goal that has a text, and answers whether all of those were met.
  bool markGoals(const std::array<bool, 3>& met) const;
  /// Brings in the thumbs, the status line and the hero, who keeps moving for as long as `staysOpen`.
  void reveal(std::function<bool()> staysOpen);

 private:
  void showAfter(Duration delay, const Node& node) const;
  void keepMoving(const Sprite& figure, std::function<bool()> staysOpen);

  Scope& scope;
  Sprite happy, sad;
  std::array<Sprite, 3> stars, thumbs;
  Text gamestatus;      ///< The score, or why the level ended.
  bool passed = false;  ///< The verdict that the hero reacts to.
  Task figureLoop;
};

}  // namespace ossivar
