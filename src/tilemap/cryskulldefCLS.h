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
  /// Lava has taken the skull's cell. The skull is lost at once, whatever the level does meanwhile; it swells and
  /// fades, and then the level ends, if it has not begun to already.
  void lose(const OccupantPtr& skull);
  /// Fades the skull away. Unless the level is ending, it is lost.
  void destroy(OccupantPtr skull);
  int getcount() const { return CScnt; }

  int CScnt = 0;     ///< Skulls placed and not lost.
  int Crystals = 0;  ///< Skulls placed.
  int CSLeft = 0;    ///< Skulls that can still be seen.

 private:
  void fadeAway(const OccupantPtr& skull, bool lost);

  tilemapimagecls& board;
};

}  // namespace ossivar::tilemap
