// The level table: one record per level and one template per layout, both numbered from 1. Each running game has its
// own copy, since the goal evaluation writes its verdicts into the goal records.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/grid_template.h"

namespace ossivar {

enum class GoalType {
  None = 0,
  Score = 1,
  ClearGlass = 2,
  ClearChains = 3,
  GearHead = 4,
  DropSkulls = 5,
  ClearCovers = 6,
  KeepCrystals = 7,
  FreeHangingSkulls = 8,
};

struct Goal {
  std::string gtext = {};  ///< As the menu shows it; empty for an empty slot.
  GoalType gtype = GoalType::None;
  int gvalue = 0;                 ///< The score to reach; 0 for every other type.
  std::optional<bool> pass = {};  ///< The last verdict in this run.
};

using Goals = std::array<Goal, 3>;

/// Every `seed` is a chance of 1 in N, and 0 is never.
struct LevelRecord {
  std::string scene = {};  ///< The scene that plays it: "scenebuilder" or "scenebuilder2".
  std::string image = {};  ///< A picture's name; nothing reads it.
  std::string Title = {};
  Goals goals = {};
  int scenegridtemplates = 0;                 ///< Number of its template.
  std::vector<std::string> sheetinfo = {};    ///< Its tiles' sheets. On the grid board the joker's comes first.
  std::vector<std::string> imagesheets = {};  ///< The picture file of each sheet.
  int jokerseed = 0;                          ///< Grid board: that a new tile is a joker.
  int lavaseed = 0;                           ///< Grid board: that a skull beside lava is covered after a turn.
  int crossbonesseed = 0;                     ///< Grid board: that a new tile is a crossbones.
  int seconds = 0;                            ///< Time limit; 0 is none.
  int score = 0;                              ///< Target score, and the first star.
  int bonus1 = 0, bonus2 = 0;                 ///< Scores of the second and third star.
  int moves = 0;
  int nextsceneindex = 0;       ///< The following level; nothing reads it.
  std::string intromsg = {};    ///< Shown once the tile-map board has dropped in.
  int FlameBlocker = 0;         ///< Tile-map board: the chance, 1 in N, that a spawner makes a flame blocker.
  bool crystal = false;         ///< Its first pass finds a crystal skull.
  int blocktiles = 0;           ///< Tile-map board: the number on the gear head.
  int blocktilesSeed = 0;       ///< Tile-map board: that a new tile is a block tile.
  int blocktilesmoves = 0;      ///< Tile-map board: the highest moves-left counter of a block tile; 0 is no counter.
  int blocktilesincrement = 0;  ///< Handed to the tile-map board, which only keeps it.

  /// Fills `sheetinfo` and `imagesheets` from sheet names such as "skull1".
  void useSheets(const std::vector<std::string>& names);
};

struct scenemaps {
  /// The game's own levels.
  static scenemaps campaign();

  /// Appends a level with a template of its own, and fills in what follows from its place and its board: `scene`,
  /// `Title`, `scenegridtemplates` and `nextsceneindex`.
  void add(LevelRecord record, GridTemplate layout);

  int levelCount() const { return static_cast<int>(sceneparameters.size()); }
  bool hasLevel(int number) const { return number >= 1 && number <= levelCount(); }
  /// A number that names no record is a fault.
  LevelRecord& level(int number);
  const LevelRecord& level(int number) const;
  const GridTemplate& templateOf(const LevelRecord& record) const;

  std::vector<LevelRecord> sceneparameters;
  std::vector<GridTemplate> scenegridtemplates;
};

}  // namespace ossivar
