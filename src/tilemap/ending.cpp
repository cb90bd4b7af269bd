// The end of a level: the board fires what powers are left, comes to rest, and is swept off the screen.
#include <algorithm>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "interface/menucls.h"
#include "tilemap/hangingskullcls.h"
#include "tilemap/hskullchainscls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr std::array<Point, 6> flyOutOffsets = {
    {{0, -1500}, {-1500, -1500}, {1500, -1500}, {0, 1500}, {1500, 1500}, {-1500, 1500}}};

}  // namespace

void tilemapimagecls::endGame(bool quit) {
  if (gameended()) return;
  // Once set, `quit` stays set. A call that arrives while the poll is running goes no further than
  // this, but the poll reads the flag at its next tick and sweeps without waiting for rest.
  ending.quit |= quit;
  if (ending.poll) return;

  if (mnu) mnu->hideMnuBars();
  if (!gameending() && resetstatus != ResetStatus::Done) abandonReset();
  touchenabled = false;
  ending.begun = true;
  ending.since = seconds();
  letGo();
  hideHint();
  layers.gridDspgrp->alpha = 0.8;
  // Cascades may run on for two seconds; after that they are switched off so that the board can
  // settle.
  scope.after(2000ms, [this] { refill.cascade = false; });
  for (const Spawner& spawner : refill.spawners) spawner.stopSpawner();
  // Each cell is read afresh in its turn, since the hits before it may have changed what stands
  // there.
  for (const Cell cell : shape.playCells)
    if (const OccupantPtr tile = tiles[cell]; tile->special() && tile->hasColour()) applyHit(tile);

  // A reaper calls again when it has finished.
  if (reapers.reapstatus) return;
  ending.poll = scope.every(500ms, [this] {
    if (ending.quit || isAtRest()) sweep();
  });
}

bool tilemapimagecls::isAtRest() const {
  // The second of quiet counts from the later of the two times. If the ending began at 100 and the
  // last move came at 101.5, the board is not at rest until after 102.5.
  return seconds() - std::max(refill.LastTranstime, ending.since) > 1 && !reapers.reapstatus &&
         !isBusy(Reach::PastFixed);
}

void tilemapimagecls::sweep() {
  // The same handle serves again below for the wait until the board is bare, so the first poll has
  // to stop here.
  ending.poll.cancel();
  ending.swept = true;
  if (hud) hud->hide();
  hits.mntid.cancel();
  hits.mtid.cancel();
  refill.cascade = false;

  for (const Cell cell : shape.columnsDown) {
    removeGlsTween(cell);
    bgtiles[cell].sprite.remove();
    grdtiles[cell].remove();
  }
  soundTable.mySound3.play();
  scope.every(
      250ms, [this] { soundTable.mySound3.play(); }, 3);
  for (const Cell cell : shape.rowsUp) flyOut(occupant(cell));
  Bobj.removeKnockers();
  for (const Spawner& spawner : refill.spawners) scope.animate(spawner.Center, {.alpha = 0}, 1000ms);
  scope.animate(layers.ghDspgrp, {.alpha = 0}, 1000ms);

  // The hanging skulls and their chains go a second after the tiles set off. `isBare` needs both
  // of their lists empty before the level can finish.
  scope.after(1000ms, [this] {
    HSCobj->destroy();
    HSobj->destroy();
  });
  ending.poll = scope.every(1000ms, [this] {
    if (!isBare()) return;
    ending.poll.cancel();
    // Once its fading stops, what is left of the trails would hang over the result for good.
    layers.sft.cancel();
    // `SnapFade` refreshes with 0.95 and so dims the trails little by little; 0 clears them in one
    // go.
    layers.snapshot.refresh(0);
    raise(BoardEvent::EndGame);
  });
}

void tilemapimagecls::flyOut(const OccupantPtr& occupant) {
  stopCascade(*occupant);
  occupant->play("flame");
  occupant->trans.cancel();
  // Each flight adds one here and takes it off in `gone`. If a path missed either step, `isBare`
  // would answer wrongly and the result would come too early or not at all.
  ++ending.flying;
  const auto gone = [this, occupant] {
    occupant->intransition = false;
    --ending.flying;
    destroyTile(occupant);
  };

  if (occupant->is(OccupantKind::Crystal)) {
    occupant->toFront();
    scope.animate(occupant->dspgrp, {.scale = 3, .ease = Ease::InQuad}, 4000ms);
    return afterStep(4000ms, gone);
  }

  Random& random = engine.random;
  const Point to = shape.position(occupant->cell) + random.pick(flyOutOffsets);
  const int angle = random.between(1, 90);
  const double rotation = random.oneIn(2) ? angle : -angle;
  // The flight is delayed by the growth, so the tile swells first and then leaves. With 300ms and
  // 2000ms, `gone` runs after 2300ms.
  const Duration growth(random.between(150, 500)), flight(random.between(1000, 3000));
  // A tile that has spun down the board would otherwise unwind every turn.
  if (occupant->dspgrp) occupant->dspgrp->rotation = std::remainder(occupant->dspgrp->rotation, 360);
  scope.animate(occupant->dspgrp, {.scale = 2, .ease = Ease::InQuad}, growth);
  occupant->trans = scope.animate(
      occupant->dspgrp, {.x = to.x, .y = to.y, .rotation = rotation, .ease = Ease::InQuad, .delay = growth}, flight);
  afterStep(growth + flight, gone);
}

bool tilemapimagecls::isBare() const {
  return ending.flying == 0 && CDobj.CSLeft == 0 && HSobj->Skulls.empty() && HSCobj->Skulls.empty();
}

}  // namespace ossivar::tilemap
