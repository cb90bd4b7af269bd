// The cloner manager. When a flame skull is swapped with another power skull, cloners carry that power to every plain
// tile of its colour. The settle loop does not wait for them.
#pragma once

#include "board/piece_manager.h"

namespace ossivar::board {

class clonerCls : public PieceManager {
 public:
  using PieceManager::PieceManager;
  void removeClonerCLS() { dropReferences(); }

  /// Makes a cloner for the tile that stands in `dest` now.
  std::shared_ptr<ClonerRecord> createCloner(int idx, Power pidx, Cell origin, Cell dest);
  /// Flies it there, gives the tile its power and calls back. If the tile has been hit meanwhile, it only disappears.
  void moveCloner(const std::shared_ptr<ClonerRecord>& cl, Callback callbackfunc);
  void removeCloner(const ClonerRecord& cl);
  /// Does nothing.
  void fireCloner(const ClonerRecord& /*cl*/) {}

  int clcnt = 0;  ///< Cloners in flight.
};

}  // namespace ossivar::board
