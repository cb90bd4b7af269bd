// The tile-map board's lava. It spreads from its sources by one to three cells after each move. Clearing a cell beside
// it cools grown lava away and stops a source from spreading. The board owns this piece.
#pragma once

#include "tilemap/occupant.h"

namespace ossivar::tilemap {

class tilemapimagecls;

class lavaCls_old {
 public:
  static constexpr int maxGrows = 3;  ///< The most cells that one move costs.

  explicit lavaCls_old(tilemapimagecls& board) : board(board) {}

  /// Puts lava in the cell, over what stood there. Lava that cannot cool is a source.
  OccupantPtr create(Cell cell, bool canDestroy = false);
  /// Sets the cell's occupant alight and covers it with grown lava.
  void engulfSkull(Cell cell);
  /// Tries to spread from that lava cell into a neighbour, and answers whether it will.
  bool growLava(Cell from);
  void startLava();
  /// Cools it. A source cools only when the level is ending.
  void destroy(OccupantPtr lava);
  int getcount() const { return lavacnt; }
  /// A move has been made, and the lava has somewhere to go.
  bool isAboutToGrow() const;

 private:
  bool owesGrowth() const;
  bool canSpread(Cell from, Step way) const;
  void growWave();
  bool growFromRandomCell();
  void consume(const OccupantPtr& victim);

  tilemapimagecls& board;
  int lavacnt = 0;      ///< Cells of lava, the cooling ones included.
  int lastmovecnt = 0;  ///< The moves that were left when it last grew.
  Task tm;              ///< Looks for a reason to grow.
};

/// A lava that does nothing. No board uses it.
struct lavaCls {
  void destroy() const {}
};

}  // namespace ossivar::tilemap
