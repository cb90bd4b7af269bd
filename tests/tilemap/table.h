// A tile-map board with its head-up display on a rig, wired as the level scene wires them.
#pragma once

#include <set>

#include "graphics/particleCLS.h"
#include "interface/hudcls.h"
#include "playtest/rig/rig.h"
#include "shell/utility.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

struct TableOptions {
  Fittings fittings = {};
  int moves = 20;
  int colours = 6;
  int seed = 1;
  int level = 1;
  int flameBlockers = 0;
  int blocktilesSeed = 0, blocktilesmoves = 0;
  bool begin = true;  ///< Lets the board drop in and opens it to swipes.
  std::function<void(Utility&)> settings = {};
};

/// Template tokens for some cells. One that begins with "+" adds its marks to the skull that is there.
using Changes = std::vector<std::pair<Cell, std::string>>;

/// Skulls of colour 1 in those cells, and then the other changes.
Changes ones(const std::vector<Cell>& cells, Changes more = {});
/// Rows and columns 2 to 8 in colours 2 to 6, without a run or a move, and then changed.
std::string calmBoard(const Changes& changes = {});
/// The same, but only the cells that are given links of their own refill.
std::string stillBoard(const Changes& changes = {});

class Table {
 public:
  explicit Table(std::string_view picture, const TableOptions& options = {});
  /// A fault inside the board fails the test, though the game would carry on.
  ~Table();

  tilemapimagecls* operator->() const { return board.get(); }
  Occupant& at(Cell cell) const { return *board->occupant(cell); }
  GoalCounters goals() const { return board->goalCounters(); }
  Point centre(Cell cell) const { return origin + board->shape.position(cell); }
  /// The cells whose first occupants have been removed, or are being.
  std::set<Cell> cleared() const;
  int timesPlayed(std::string_view sound) const;
  CellView viewOf(Cell cell) const;

  void swipe(Cell cell, Direction direction, Duration time = 50ms);
  /// Swipes, and waits for the swap's outcome.
  void swap(Cell cell, Direction direction);
  /// These answer false when the board never gets there.
  bool settle();
  bool finish();
  /// Destroys the board, and answers whether anything of it is still live.
  bool leaksWhenDestroyed();

  playtest::Rig rig;
  Sheets sheets;
  Utility utility;
  particleCLS P;
  Group view;
  Point origin;
  std::optional<hudcls> hud;
  std::unique_ptr<tilemapimagecls> board;
  int resets = 0, endings = 0;  ///< How often the board has raised each.

 private:
  LiveCounts liveAtFirst;
  std::vector<OccupantPtr> firstOccupants;
};

/// Plays one random board, holding every kind of cell and piece, with a hasty finger that also pauses and may quit.
/// Answers what went wrong, or nothing.
std::string playHastily(int seed);

}  // namespace ossivar::tilemap
