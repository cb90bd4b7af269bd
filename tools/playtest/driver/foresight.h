// Looking one move ahead, as a person does who knows the rules: what a swap clears, breaks and sets off among the
// pieces now in sight. What falls afterwards is not foreseen.
#pragma once

#include "playtest/driver/sight.h"

namespace ossivar::playtest {

/// A swipe from one cell to its neighbour.
struct Swap {
  Cell from, to;
  bool operator==(const Swap&) const = default;
};

/// What a swap comes to. The spots are as they were when they were hit.
struct Outcome {
  std::vector<Spot> cleared;    ///< Pieces that leave the board, or become a power skull.
  std::vector<Spot> born;       ///< Power skulls that the runs leave behind.
  std::vector<Spot> peeled;     ///< One entry for each layer lost,
  std::vector<Spot> unchained;  ///< for each hit on a chain,
  std::vector<Spot> shattered;  ///< for each pane of glass,
  std::vector<Spot> cooled;     ///< and for each cell of lava.
  int hangingHits = 0;          ///< Chains broken above the board.
  bool combines = false;        ///< Two special tiles go off together.
};

/// Every swap that makes a run or a combination, in both directions.
std::vector<Swap> usefulSwaps(const Sight& sight);
/// Every swap that might make a run with a tile whose colour is hidden: it moves that tile, or one in line with it.
std::vector<Swap> blindSwaps(const Sight& sight);

Outcome foresee(const Sight& sight, Swap swap);

/// How many hanging skulls that power skull would hit if it fired where it stands.
int hangingSkullsInRange(const Sight& sight, const Spot& skull);

/// What the swap does for the level's goals, counted in plain skulls cleared towards a score (appraisal.cpp).
double worthOf(const Sight& sight, Swap swap);

}  // namespace ossivar::playtest
