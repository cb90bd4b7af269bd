#include "tilemap/flameblockCLS.h"

#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

OccupantPtr flameblockCLS::create(Cell cell) {
  OccupantPtr blocker = board.makeOccupant(OccupantKind::FlameBlocker, cell);
  blocker->destroyMatchedNext = true;
  blocker->tileimage = blocker->dspgrp.addSprite(board.art.ossivarSheet, "flameblock");
  board.listenForSwipes(blocker);
  board.leaveWhenMatchedNext(blocker);
  return blocker;
}

void flameblockCLS::destroy(OccupantPtr blocker) {
  if (blocker->leaving) return;
  // Under a knocker it burns on, and the knocker takes the blow: once for each clear beside it, as over armour.
  if (board.isHeld(blocker->cell)) {
    blocker->matchedNext = false;
    board.Bobj.hit(blocker);
    return;
  }
  board.vibrateDevice();
  board.flareAway(blocker);
}

}  // namespace ossivar::tilemap
