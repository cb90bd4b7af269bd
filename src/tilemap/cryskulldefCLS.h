// Crystal skulls: fixed in their cells, to be kept from the lava. Losing one ends the level. The board owns this piece.
#pragma once

#include "tilemap/occupant.h"

namespace ossivar::tilemap {

class tilemapimagecls;

class cryskulldefCLS {
 public:
  explicit cryskulldefCLS(tilemapimagecls& board) : board(board) {}

  /// Puts a skull in the cell, in place of what stood there.
  void create(Cell cell);
  /// Fades the skull away. Unless the level is ending by then, it is lost.
  void destroy(OccupantPtr skull);
  int getcount() const { return CScnt; }

  int CScnt = 0;     ///< Skulls placed and not lost.
  int Crystals = 0;  ///< Skulls placed.
  int CSLeft = 0;    ///< Skulls that can still be seen.

 private:
  tilemapimagecls& board;
};

}  // namespace ossivar::tilemap
