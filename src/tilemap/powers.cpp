// Firing power skulls: each power's pattern of fireballs, and the orbs.
#include <algorithm>

#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr Duration flameOrbTime = 1000ms, converterOrbTime = 350ms;

struct Pattern {
  Power power;
  std::vector<Heading> headings;    ///< In the order of their launch.
  std::vector<Step> alsoFrom = {};  ///< The neighbours that launch the same fireballs.
};

// Built once, so the iterator that sendFireballs finds and the end it compares it with belong to
// the same vector. Flame and Converter have no entry because they send orbs.
const std::vector<Pattern>& patterns() {
  using enum Heading;
  static const std::vector<Pattern> table = {
      {Power::Row, {R, L}},
      {Power::Column, {U, D}},
      {Power::Diagonal, {UL, UR, DL, DR}},
      {Power::Cross, {R, L, U, D}},
      {Power::ThreeRows, {R, L}, {Step::up, Step::down}},
      {Power::ThreeColumns, {U, D}, {Step::left, Step::right}},
      {Power::Star, {UL, UR, DL, DR, R, L, U, D}},
      {Power::ThreeStars, {UL, UR, DL, DR, R, L, U, D}, {Step::left, Step::right}},
  };
  return table;
}

}  // namespace

// Fires a skull at most once. If its removal has already begun, as when awaitFiring calls,
// removeTween does nothing more; otherwise removeTween begins it, and having fired lets the skull
// past any glass or knocker.
void tilemapimagecls::runSpecialTile(OccupantPtr tile) {
  if (tile->Specialtriggered || !tile->special() || !holds(tile)) return;
  // From here on nothing else may move or match it.
  tile->Specialtriggered = tile->destroyed = true;
  tile->setBlend(Blend::Add);
  removal.fired.push_back(tile);
  vibrateDevice();
  soundTable.mySound3.play();

  if (tile->pidx == Power::Flame || tile->pidx == Power::Converter)
    sendOrbs(tile);
  else
    sendFireballs(*tile);

  // A converter stays until its orbs have arrived.
  if (tile->pidx == Power::Converter && tile->SpecialActive())
    afterStep(converterOrbTime, [this, tile] { removeTween(tile); });
  else
    removeTween(tile);
  // This compares the enumerators' numbers, so Flame (4) and everything above it mark the time,
  // while Row, Column and Diagonal do not. For the next three seconds burn shakes the whole board
  // instead of one tile.
  if (tile->pidx >= Power::Flame) removal.specialMarktime = seconds();
}

void tilemapimagecls::sendFireballs(const Occupant& launcher) {
  const auto pattern = std::ranges::find(patterns(), launcher.pidx, &Pattern::power);
  if (pattern == patterns().end()) return;
  const auto launchFrom = [&](Cell cell) {
    for (const Heading heading : pattern->headings) fireball(tiles[cell], heading, heading == pattern->headings.back());
  };
  launchFrom(launcher.cell);
  // Neighbours off the board launch nothing: ThreeStars sends 8 fireballs from each of 3 cells, 24
  // in all, but 16 when one side is missing.
  for (const Step step : pattern->alsoFrom)
    if (shape.adjoins(launcher.cell, step)) launchFrom(launcher.cell + step);
}

void tilemapimagecls::sendOrbs(const OccupantPtr& launcher) {
  const bool converts = launcher->pidx == Power::Converter;
  const Duration time = converts ? converterOrbTime : flameOrbTime;
  for (const Cell cell : shape.playCells) {
    const Occupant& target = *tiles[cell];
    const bool inSight = target.tileimage && target.tileimage->visible;
    if (cell == launcher->cell || !target.is(OccupantKind::Tile) || target.index != launcher->index || !inSight ||
        target.baby || !target.active || (converts && target.special()))
      continue;

    const Point to = shape.position(cell);
    const Shape orb = layers.gridDspgrp.addCircle(50).at(shape.position(launcher->cell)).withEffect(Effect::Sunbeams);
    scope.animate(orb, {.x = to.x, .y = to.y, .rotation = 360, .ease = Ease::OutQuad}, time, [orb] { orb.remove(); });
    // Each orb is counted here and taken off in orbArrives. Until the count is back to 0,
    // awaitFiring keeps the launcher burning in its cell; a converter that found no target is
    // removed at once.
    ++launcher->FBCnt;
    afterStep(time, [this, launcher, cell] { orbArrives(launcher, cell); });
  }
}

void tilemapimagecls::orbArrives(const OccupantPtr& launcher, Cell target) {
  // The orb was aimed at a cell, so it strikes whatever stands there on arrival, which need not be
  // the skull it set out for.
  const OccupantPtr tile = tiles[target];
  const bool converted = launcher->pidx == Power::Converter && launcher->tidx != Power::None &&
                         tile->is(OccupantKind::Tile) && !tile->blocked && !isHeld(target) && !tile->destroyed;
  // The power must be in place before the strike: removeTween looks at it to decide whether the
  // skull waits to fire or simply drops.
  if (converted) tile->pidx = launcher->tidx;
  strike(tile);
  // Glass, or the player's finger, has saved it for later.
  if (converted && !tile->destroyed) showPower(*tile);
  // Lowered last, so the launcher still counts as firing while its orb does its work.
  --launcher->FBCnt;
}

void tilemapimagecls::strike(const OccupantPtr& occupant) {
  if (!gameended() && canBeHit(*occupant)) applyHit(occupant);
}

void tilemapimagecls::applyHit(const OccupantPtr& occupant) {
  if (occupant->destroyed) return;
  vibrateDevice();
  // The flag outlasts the chains, so a tile that was once chained still has its hits handled by
  // the blocker piece.
  if (occupant->armoured)
    Bobj.hit(occupant);
  else
    destroyOccupant(occupant);
}

}  // namespace ossivar::tilemap
