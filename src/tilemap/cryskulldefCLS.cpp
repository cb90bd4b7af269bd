/*
 * Places crystal skulls and takes them away by two routes that meet in `fadeAway`. Both routes set
 * `leaving` first, so the second to arrive does nothing. `CScnt` falls at the moment of loss, but
 * `CSLeft` only when the fade is over, which is what `isBare` waits for.
 */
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

void cryskulldefCLS::lose(const OccupantPtr& skull) {
  if (std::exchange(skull->leaving, true)) return;
  skull->destroyed = true;
  --CScnt;
  board.soundTable.mySound6.play();
  skull->toFront();
  board.scope.animate(skull->dspgrp, {.scale = 3}, 2000ms);
  // The fade follows the swelling, so `CSLeft` falls three seconds after the loss.
  board.afterStep(2000ms, [this, skull] { fadeAway(skull, true); });
}

void cryskulldefCLS::destroy(OccupantPtr skull) {
  if (std::exchange(skull->leaving, true)) return;
  skull->destroyed = true;
  const bool lost = !board.gameending();
  if (lost) --CScnt;
  fadeAway(skull, lost);
}

// Only the view: whether the skull was lost has been settled already.
void cryskulldefCLS::fadeAway(const OccupantPtr& skull, bool lost) {
  skull->toFront();
  board.scope.animate(skull->dspgrp, {.alpha = 0}, 1000ms);
  board.afterStep(1000ms, [this, skull, lost] {
    board.freeOccupant(*skull);
    --CSLeft;
    // Asked again here, because the level may have begun to end during the fade.
    if (lost && !board.gameending()) board.endGame();
  });
}

}  // namespace ossivar::tilemap
