// The blocker manager. A blocker is a stack of up to four layers over a tile, which can be neither swapped nor matched
// until hits have peeled them all, one each.
#pragma once

#include "board/piece_manager.h"

namespace ossivar::board {

class blockersCls : public PieceManager {
 public:
  using PieceManager::PieceManager;
  void removeBlockerCLS() { dropReferences(); }

  /// Draws `t` layers over the cell, for the caller to keep in it. A count other than 1 to 4 makes none.
  std::vector<BlockerLayer> create(Cell cell, int t);
  /// A hit on the cell; true when it peeled a layer. With no layer left, it lays the tile open to the next hit, or to
  /// this one, even if lava or a cloner has it; on a wall, it sets the edge piece to its full size and unblocks the
  /// cell, which stays empty.
  bool remove(CellRecord& record);
  void cleanupBlocks(CellRecord& record);
  void hideBlocks(const CellRecord& record);

  int blockcnt = 0;  ///< Layers made.
};

}  // namespace ossivar::board
