/*
 * Spreads lava over the board and counts its cells. A timer compares the moves left with those at
 * the last growth, and when they differ it runs a wave that picks lava cells and directions at
 * random. The chosen neighbour is blocked at once and engulfed a frame later through `create`,
 * which raises the count and consumes what stood there. The count falls again when `flareAway`
 * calls back, and at zero the timer stops.
 */
#include "tilemap/lavaCls_old.h"

#include <algorithm>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr std::array<Step, 4> ways = {Step::up, Step::down, Step::left, Step::right};
constexpr int cellsTriedPerStep = 10, waysTriedPerCell = 8;

bool spreads(const Occupant& occupant) { return occupant.is(OccupantKind::Lava) && !occupant.matchedNext; }

}  // namespace

OccupantPtr lavaCls_old::create(Cell cell, bool canDestroy) {
  OccupantPtr lava = board.makeOccupant(OccupantKind::Lava, cell);
  lava->active = false;
  lava->blocked = true;
  lava->destroyMatchedNext = canDestroy;
  // Its sparks alone would pass for an empty cell.
  const Sprite pool = lava->dspgrp.addSprite(board.art.lavaSheet, canDestroy ? "lava1" : "lava2");
  board.scope.animate(pool, {.alpha = 0, .move = Move::From}, 1000ms);
  lava->LVEmitterName = board.startEffect(canDestroy ? "LV" : "LVS", lava->dspgrp, lava->dspgrp);
  ++lavacnt;
  // `seat` hands back the former occupant, so the cell already holds lava while the old one fades.
  consume(board.seat(lava));
  board.leaveWhenMatchedNext(lava);
  return lava;
}

void lavaCls_old::consume(const OccupantPtr& victim) {
  if (victim->is(OccupantKind::Crystal)) return board.CDobj.lose(victim);
  victim->toFront();
  board.scope.animate(victim->dspgrp, {.alpha = 0}, 1000ms);
  board.afterStep(1000ms, [this, victim] { board.destroyTile(victim); });
}

void lavaCls_old::engulfSkull(Cell cell) {
  const Occupant& victim = *board.tiles[cell];
  // Two cells of lava may pick the same crystal skull in one wave.
  if (victim.is(OccupantKind::Lava) || board.gameended()) return;
  if (!victim.is(OccupantKind::Crystal)) victim.setAlight();
  create(cell, true);
}

void lavaCls_old::destroy(OccupantPtr lava) {
  // The test of `leaving` keeps a cell from being counted down twice.
  if (lava->leaving || (!lava->destroyMatchedNext && !board.gameending())) return;
  board.flareAway(lava, [this] { --lavacnt; });
}

void lavaCls_old::startLava() {
  if (!board.hud) return;
  lastmovecnt = board.hud->moves;
  tm = board.scope.every(2000ms, [this] {
    if (board.gameending() || lavacnt == 0)
      tm.cancel();
    else if (owesGrowth())
      growWave();
  });
}

// Any change counts, and only once: if the moves go from 20 to 18 between two ticks, one wave is
// owed. With no moves left, none is.
bool lavaCls_old::owesGrowth() const { return board.hud->moves != lastmovecnt && board.hud->moves > 0; }

bool lavaCls_old::isAboutToGrow() const {
  // `tm` is tested first because `owesGrowth` reads the HUD, and the timer is started only if
  // there is one.
  return tm && owesGrowth() && std::ranges::any_of(board.shape.playCells, [this](Cell cell) {
           return spreads(*board.tiles[cell]) &&
                  std::ranges::any_of(ways, [&](Step way) { return canSpread(cell, way); });
         });
}

void lavaCls_old::growWave() {
  const int maxLavaGrowth = board.engine.random.between(1, maxGrows);
  for (int step = 0; step < maxLavaGrowth; ++step) {
    for (int attempt = 0; attempt < cellsTriedPerStep; ++attempt) {
      if (!growFromRandomCell()) continue;
      // Set only after a success, so a wave that finds no room stays owed and is tried again at
      // the next tick.
      lastmovecnt = board.hud->moves;
      break;
    }
  }
}

bool lavaCls_old::growFromRandomCell() {
  // The count includes lava that no longer spreads, so the draw can miss: with five cells of which
  // three spread, a 4 picks none. The walk goes on after a hit, so that it still cools the matched
  // cells further along.
  int countdown = board.engine.random.between(1, lavacnt);
  bool grown = false;
  for (const Cell cell : board.shape.playCells) {
    const OccupantPtr occupant = board.tiles[cell];
    if (!occupant->is(OccupantKind::Lava)) continue;
    if (!spreads(*occupant))
      destroy(occupant);
    else if (--countdown == 0)
      grown = growLava(cell);
  }
  return grown;
}

bool lavaCls_old::canSpread(Cell from, Step way) const {
  return board.shape.adjoins(from, way) && canBeEngulfed(*board.tiles[from + way], board.isHeld(from + way));
}

bool lavaCls_old::growLava(Cell from) {
  // Directions may repeat, so an open side can be missed: with one open out of four, even draws
  // fail about one time in ten.
  for (int attempt = 0; attempt < waysTriedPerCell; ++attempt) {
    const Step way = board.engine.random.pick(ways);
    if (!canSpread(from, way)) continue;
    const Cell cell = from + way;
    board.tiles[cell]->blocked = true;
    board.stopCascade(*board.tiles[cell]);
    // The cell is looked up again a frame later, so the lava takes whatever stands there then.
    board.afterStep(framePeriod, [this, cell] { engulfSkull(cell); });
    return true;
  }
  return false;
}

}  // namespace ossivar::tilemap
