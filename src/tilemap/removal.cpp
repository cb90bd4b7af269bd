// How occupants leave: a tile burns, fires if it has a power, gives up its cell, fades, and is freed from the queue.
#include <utility>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "tilemap/hangingskullcls.h"
#include "tilemap/hskullchainscls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr int MaxSpecial = 2;  ///< The most power skulls that removals set firing at once.
constexpr Duration fadeTime = 1000ms;
constexpr int gridShakeSeconds = 3;  ///< For this long after a large power, removals shake the whole board.

}  // namespace

void tilemapimagecls::destroyOccupant(const OccupantPtr& occupant) {
  switch (occupant->kind) {
    case OccupantKind::Tile: return removeTween(occupant);
    case OccupantKind::FlameBlocker: return FBobj.destroy(occupant);
    case OccupantKind::Crystal: return CDobj.destroy(occupant);
    case OccupantKind::Lava: return Lobj.destroy(occupant);
    case OccupantKind::Empty: return;
  }
}

void tilemapimagecls::removeTween(OccupantPtr tile) {
  if (tile->leaving || (!holds(tile) && !tile->Specialtriggered)) return;
  const bool resetting = resetstatus == ResetStatus::Running;
  if (tile->glowOrb) tile->glowOrb->visible = false;
  const bool fixed = tile->blocked || isHeld(tile->cell) || glassb[tile->cell].active;
  if (fixed && !resetting && !tile->Specialtriggered) return removeBlocks(tile);

  tile->destroyed = tile->leaving = true;
  tile->facetid.cancel();
  markNeighbours(tile->cell);
  if (!gameended() && !reapers.reapstatus && !resetting) clearPlate(tile->cell);
  burn(tile);

  if (tile->special())
    awaitFiring(tile);
  else if (resetting)
    drop(tile);
  else
    afterStep(Duration(engine.random.between(1, 250)), [this, tile] { drop(tile); });
}

// A knocker takes the hit itself, whatever lies under it: what it covers lasts as long as it does. Otherwise glass
// breaks in the tile's stead, the cover first. Chains and armour answer only to their own hits.
void tilemapimagecls::removeBlocks(const OccupantPtr& tile) {
  if (isHeld(tile->cell)) {
    // Only the occupants a knocker was laid over carry its layer, and nothing else can come into a held cell; were one
    // to, the hit would come straight back here.
    if (!tile->blocks.empty()) Bobj.hit(tile);
    return;
  }
  if (tile->blocks.empty() || tile->blocks.front().m != LayerKind::GlassCover) return breakBottomGlass(tile->cell);
  shatter(tile->blocks.back().img);
  tile->blocks.pop_back();
  tile->blocked = false;
  --goals.glasscount;
  showGlassCount();
}

void tilemapimagecls::breakBottomGlass(Cell cell) {
  removeGlsTween(cell);
  showGlassCount();
}

void tilemapimagecls::removeGlsTween(Cell cell) {
  if (!std::exchange(glassb[cell].active, false)) return;
  if (!gameended() && !reapers.reapstatus) --goals.glasscount;
  const Sprite glass = glassb[cell].sprite;
  scope.animate(glass, {.scale = 0.1, .ease = Ease::InQuad}, 1000ms, [glass] { glass->visible = false; });
}

void tilemapimagecls::showGlassCount() const {
  if (hud) hud->updateGlsCnt(goals.glasscount);
}

void tilemapimagecls::markNeighbours(Cell cell) {
  for (const Step step : {Step::left, Step::right, Step::up, Step::down})
    if (shape.adjoins(cell, step)) tiles[cell + step]->matchedNext = true;
}

void tilemapimagecls::clearPlate(Cell cell) {
  Inlay& plate = bgtiles[cell];
  if (!std::exchange(plate.active, false)) return;
  if (plate.sprite) plate.sprite->visible = false;
  --goals.bgcount;
}

void tilemapimagecls::burn(const OccupantPtr& tile) {
  tile->toFront();
  tile->setAlight();
  if (removal.specialMarktime && seconds() - *removal.specialMarktime < gridShakeSeconds)
    shakeGrid();
  else if (resetstatus != ResetStatus::Running)
    shakeTile(tile);
}

// A power skull burns in its cell until it has had its turn to fire, and that is over.
void tilemapimagecls::awaitFiring(const OccupantPtr& tile) {
  afterStep(50ms, [this, tile] {
    const bool spent = tile->Specialtriggered ? !tile->SpecialActive() : gameended() || !holds(tile);
    if (spent) {
      std::erase(removal.fired, tile);
      return drop(tile);
    }
    if (SpecialCnt() < MaxSpecial) runSpecialTile(tile);
    awaitFiring(tile);
  });
}

void tilemapimagecls::drop(const OccupantPtr& tile) {
  const OccupantPtr empty = vacate(tile);
  if (resetstatus == ResetStatus::Running) return destroyTile(tile);

  if (hud && !reapers.reapstatus) hud->addscore();
  scope.animate(tile->dspgrp, {.alpha = 0}, fadeTime);
  afterStep(fadeTime, [this, tile, empty] {
    destroyTile(tile);
    cascadetile(empty);
  });
}

OccupantPtr tilemapimagecls::vacate(const OccupantPtr& occupant) {
  if (!holds(occupant)) return nullptr;
  OccupantPtr empty = createCascade(occupant->cell);
  seat(empty);
  // The board has changed, so a way that led an empty cell in a circle may now lead somewhere.
  for (const OccupantPtr& other : tiles) other->trail.clear();
  return empty;
}

void tilemapimagecls::leaveWhenMatchedNext(const OccupantPtr& piece) {
  piece->tmr = scope.every(1000ms, [this, piece] {
    if (!piece->destroyed && piece->matchedNext) destroyOccupant(piece);
  });
}

void tilemapimagecls::flareAway(const OccupantPtr& piece, Callback whenGone) {
  piece->tmr.cancel();
  piece->destroyed = piece->leaving = true;
  scope.animate(piece->dspgrp, {.scale = 2, .alpha = 0}, fadeTime);
  afterStep(fadeTime, [this, piece, whenGone = std::move(whenGone)] {
    cascadetile(vacate(piece));
    freeOccupant(*piece);
    if (whenGone) whenGone();
  });
}

void tilemapimagecls::destroyTile(OccupantPtr dtile) {
  if (!dtile->is(OccupantKind::Tile) && !dtile->is(OccupantKind::Empty)) return destroyOccupant(dtile);
  if (std::exchange(dtile->retired, true)) return;

  dtile->destroyed = true;
  scope.animate(dtile->dspgrp, {.alpha = 0}, 250ms);
  if (dtile->index == code::reaper && dtile->destroynomoves) --reapers.reapersactive;
  if (dtile->hasColour() && dtile->index <= std::ssize(hits.matchQ)) ++hits.matchQ[dtile->index - 1];
  stopCascade(*dtile);
  dtile->rotateoff();
  stopEffect(dtile->pwrEmitterName);
  removal.tilestodestroy.push_back(std::move(dtile));
}

// One at a time, so that a large cascade does not free dozens of groups in one frame.
void tilemapimagecls::cleanUpTiles() {
  removal.cutid = scope.every(10ms, [this] {
    if (removal.tilestodestroy.empty()) return;
    freeOccupant(*removal.tilestodestroy.front());
    removal.tilestodestroy.pop_front();
    if (!hud) return;
    hud->updateDQ(static_cast<int>(removal.tilestodestroy.size()));
    hud->checkmem();
    hud->updateHS(HSobj->getcount() + HSCobj->getcount());
  });
}

void tilemapimagecls::freeOccupant(Occupant& occupant) {
  occupant.facetid.cancel();
  occupant.cwid.cancel();
  occupant.blocks.clear();
  stopEffect(occupant.pwrEmitterName);
  stopEffect(occupant.LVEmitterName);
  occupant.dspgrp.remove();
}

}  // namespace ossivar::tilemap
