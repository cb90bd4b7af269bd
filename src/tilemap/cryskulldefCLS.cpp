#include "tilemap/cryskulldefCLS.h"

#include <utility>

#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

void cryskulldefCLS::create(Cell cell) {
  const OccupantPtr skull = board.makeOccupant(OccupantKind::Crystal, cell);
  skull->active = false;
  skull->blocked = true;
  skull->tileimage = skull->dspgrp.addSprite(board.art.crystalSheet, "skull1").scaled(1.25).blended(Blend::Add);
  skull->LVEmitterName = board.startEffect("CB", skull->dspgrp, skull->dspgrp);
  ++CScnt;
  ++Crystals;
  ++CSLeft;
  board.destroyTile(board.seat(skull));
}

void cryskulldefCLS::destroy(OccupantPtr skull) {
  if (std::exchange(skull->leaving, true)) return;
  skull->destroyed = true;
  skull->toFront();
  board.scope.animate(skull->dspgrp, {.alpha = 0}, 1000ms);
  board.afterStep(1000ms, [this, skull] {
    board.freeOccupant(*skull);
    --CSLeft;
    if (board.gameending()) return;
    --CScnt;
    board.endGame();
  });
}

}  // namespace ossivar::tilemap
