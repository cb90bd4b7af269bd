// A board as the menu and the end of a level see it: a gate for touches, and the counts that goals are judged by.
// Both boards implement it, so nothing that judges a level needs to know which of them it was played on.
#pragma once

#include <optional>

namespace ossivar {

/// What is left to do on a board. A count is absent on a board that has no such pieces.
struct GoalCounters {
  struct CrystalSkulls {
    bool allIntact() const { return intact == placed; }

    int intact = 0;  ///< Still counted.
    int placed = 0;  ///< Put on the board when it was built.
  };

  struct HangingSkulls {
    bool allFreed() const { return hanging == 0 && held == 0; }

    int hanging = 0;  ///< Still on their one chain.
    int held = 0;     ///< Still held by several chains.
  };

  std::optional<int> glasscount = {};          ///< Glass still standing.
  std::optional<int> blockcount = {};          ///< Skulls still chained.
  std::optional<bool> gearheadactivated = {};  ///< The gear head has been set going.
  std::optional<int> skulldrops = {};          ///< Skulls dropped off the board.
  std::optional<int> cellCoverCnt = {};        ///< Cell covers still in place; the tile-map board's `bgcount`.
  std::optional<CrystalSkulls> crystalSkulls = {};
  std::optional<HangingSkulls> hangingSkulls = {};
};

class BoardFace {
 public:
  virtual ~BoardFace() = default;

  virtual GoalCounters goalCounters() const = 0;

  bool touchenabled = false;  ///< The board takes swipes only while this is true.
};

}  // namespace ossivar
