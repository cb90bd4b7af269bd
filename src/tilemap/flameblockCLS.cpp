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
  board.vibrateDevice();
  board.flareAway(blocker);
}

}  // namespace ossivar::tilemap
