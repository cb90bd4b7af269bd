// Flame blockers: colourless blocks that are swiped and fall like tiles, and burn out when a neighbour is cleared. The
// board owns this piece.
#pragma once

#include "tilemap/occupant.h"

namespace ossivar::tilemap {

class tilemapimagecls;

class flameblockCLS {
 public:
  explicit flameblockCLS(tilemapimagecls& board) : board(board) {}

  /// The caller puts it in its cell.
  OccupantPtr create(Cell cell);
  /// Burns it out, unless a knocker holds its cell.
  void destroy(OccupantPtr blocker);

 private:
  tilemapimagecls& board;
};

}  // namespace ossivar::tilemap
