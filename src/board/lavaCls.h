// The lava manager. After each settled turn, lava may spread over the skulls beside it and take them out of play;
// removing a tile next to such a skull frees it again. The lava cells of the template stay for good.
#pragma once

#include "board/piece_manager.h"

namespace ossivar::board {

class lavaCls : public PieceManager {
 public:
  using PieceManager::PieceManager;
  void removeLavaCLS() { dropReferences(); }

  /// One turn's growth.
  void grow();
  /// Sparkles on the cell, and a second later covers the skull that rests there.
  void AddLava(Cell cell);
  /// Frees the skull in that cell, once its lava has shrunk away.
  void removeLava(Cell cell);
  /// Removes the cell's lava art at once.
  void cleanupLava(Cell cell);

  int changingcnt = 0;  ///< Skulls that are about to be covered or freed.

 private:
  bool canCover(Cell cell) const;
  bool touchesLava(Cell cell) const;
};

}  // namespace ossivar::board
