// The fireball manager. A fireball flies from a power skull, one cell a step, and hits every tile but a joker until it
// is well off the board. The settle loop does not wait for it.
#pragma once

#include "board/piece_manager.h"

namespace ossivar::board {

class fireBallCls : public PieceManager {
 public:
  using PieceManager::PieceManager;
  void removeFireB() { dropReferences(); }

  /// Fires one from that tile's cell.
  void create(const TileRecord& ltile, Heading dir, bool ds = true);
  void printMem() const;

  int fbcnt = 0;  ///< Fireballs in flight.

 private:
  void step(const std::shared_ptr<Fireball>& fireball);
  void arrive(Fireball& fireball);
};

}  // namespace ossivar::board
