// Refilling. An empty cell trades places with a tile that its template lets it pull, again and again, and so travels
// against the flow until it reaches a spawner, the feeding row or a place with nothing to pull.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "interface/hudcls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

OccupantPtr tilemapimagecls::createCascade(Cell cell) {
  OccupantPtr empty = makeOccupant(OccupantKind::Empty, cell);
  empty->blocked = true;
  return empty;
}

void tilemapimagecls::cascadetile(OccupantPtr empty) {
  if (!empty || !empty->is(OccupantKind::Empty) || empty->destroyed || empty->cascade() || gameended()) return;
  empty->ctid = scope.every(20ms, [this, empty] { pullStep(empty); });
  if (hud) hud->updateCT(DropTiles());
}

void tilemapimagecls::stopCascade(Occupant& empty) {
  if (!empty.cascade()) return;
  empty.ctid.cancel();
  if (hud) hud->updateCT(DropTiles());
}

void tilemapimagecls::pullStep(const OccupantPtr& empty) {
  if (empty->cascadelock) return;
  const Cell cell = empty->cell;
  if (tilemaptemplate.at(cell).sp || !refill.cascade) return stopCascade(*empty);

  if (cell.row < firstmaprow) {
    empty->cascadelock = true;
    if (!refill.spawners.empty()) return;
    stopCascade(*empty);
    replaceWithNew(cell);
  } else if (const std::optional<Cell> source = findSource(*empty, Reach::PastFixed)) {
    // The tile lands here unless the cell beyond is about to draw it on.
    const Step side{std::clamp(source->col - cell.col, -1, 1), std::clamp(source->row - cell.row, -1, 1)};
    tiles[*source]->bounce = !isPulling(cell + -side);
    replaceTile(cell, *source);
  }
}

bool tilemapimagecls::isAboutToPull(const Occupant& empty, Reach reach) const {
  return empty.cascade() && !empty.cascadelock &&
         (tilemaptemplate.at(empty.cell).sp || empty.cell.row < firstmaprow || findSource(empty, reach));
}

std::optional<Cell> tilemapimagecls::findSource(const Occupant& empty, Reach reach) const {
  for (const Link& link : links)
    if (linksTo(empty, link) && mayPull(empty, empty.cell + link.side)) return empty.cell + link.side;
  if (reach == Reach::Beside) return std::nullopt;
  // Something fixed beside the cell would keep it empty for as long as it stands. Once nothing else on the board can
  // fill it, a tile beyond comes past; not before, or the cell would take what a neighbour's own refill brings.
  for (const Link& link : links) {
    const std::optional<Cell> source = sourcePastFixed(empty, link);
    if (source && mayPull(empty, *source) && isStill(Reach::Beside)) return source;
  }
  return std::nullopt;
}

bool tilemapimagecls::linksTo(const Occupant& empty, const Link& link) const {
  const TemplateCell& layout = tilemaptemplate.at(empty.cell);
  if (!layout.links(link.letter) || !shape.contains(empty.cell + link.side)) return false;
  return link.letter != 't' || layout.tco != "b" || empty.cell.row == shape.rows || isPulling(empty.cell + Step::down);
}

// Without its trail, an empty cell would chase tiles round a ring of links for ever.
bool tilemapimagecls::mayPull(const Occupant& empty, Cell source) const {
  return canBePulled(*tiles[source], empty.cell, isHeld(source)) &&
         std::ranges::find(empty.trail, source) == empty.trail.end();
}

bool tilemapimagecls::standsFixed(Cell cell) const {
  if (!shape.inPlay(cell)) return false;
  const Occupant& occupant = *tiles[cell];
  if (occupant.destroyed || occupant.is(OccupantKind::Empty)) return false;
  // Nothing passes a hole, though a knocker may lie over it.
  if (isHole(occupant)) return false;
  // Chains, armour or a glass cover.
  const bool fastened = occupant.is(OccupantKind::Tile) && occupant.blocked;
  return fastened || isHeld(cell) || occupant.is(OccupantKind::Crystal) || occupant.is(OccupantKind::Lava);
}

Cell tilemapimagecls::pastFixed(Cell cell, Step side) const {
  while (standsFixed(cell) && shape.contains(cell + side)) cell = cell + side;
  return cell;
}

std::optional<Cell> tilemapimagecls::sourcePastFixed(const Occupant& empty, const Link& link) const {
  const Cell neighbour = empty.cell + link.side;
  if (!linksTo(empty, link) || !standsFixed(neighbour)) return std::nullopt;
  return pastFixed(neighbour, link.side);
}

void tilemapimagecls::replaceTile(Cell target, Cell source) {
  const OccupantPtr empty = tiles[target], tile = tiles[source];
  exchangeCells(empty, tile);
  tile->origin = source;
  empty->trail.push_back(target);
  if (empty->dspgrp) empty->dspgrp.setPosition(shape.position(source));
  TransitionTile(target);
}

void tilemapimagecls::replaceWithNew(Cell cell) {
  const OccupantPtr tile = createTile(cell);
  growIntoCell(tile, 1, 250ms, [this, tile] {
    if (cellType(tile->cell) != CellType::Hidden) tile->dspgrp->alpha = 1;
  });
}

void tilemapimagecls::growIntoCell(const OccupantPtr& newcomer, double scale, Duration time, Callback whenSeated) {
  newcomer->intransition = true;
  newcomer->tileimage.setScale(0.1);
  scope.animate(newcomer->tileimage, {.scale = scale}, time);
  afterStep(time, [this, newcomer, whenSeated = std::move(whenSeated)] {
    if (gameended()) return destroyTile(newcomer);
    newcomer->intransition = newcomer->blocked = false;
    newcomer->active = true;
    destroyTile(seat(newcomer));
    whenSeated();
  });
}

// A falling tile spins and gathers speed with each cell it passes; a landing one settles with a wobble. One pulled past
// what stands fixed falls through those cells as through empty ones, one cell at a time.
void tilemapimagecls::TransitionTile(Cell cell) {
  const OccupantPtr tile = tiles[cell];
  refill.LastTranstime = seconds();
  hideHint();
  tile->chkForMatch = resetstatus != ResetStatus::Running;
  tile->intransition = true;
  showInCell(*tile);

  const Cell from = tile->origin.value_or(cell);
  const int cells = std::max(std::abs(cell.row - from.row) + std::abs(cell.col - from.col), 1);
  const Step side{(cell.col - from.col) / cells, (cell.row - from.row) / cells};
  std::vector<Leg> legs;
  Duration time{};
  for (int passed = 1; passed <= cells; ++passed) {
    const bool landing = tile->bounce && passed == cells;
    legs.push_back({.to = from + side * passed,
                    .time = landing ? 500ms : std::max(500ms - 100ms * tile->momentum, 200ms),
                    .landing = landing});
    tile->momentum = landing ? 0 : tile->momentum + 1;
    time += legs.back().time;
  }
  if (tile->dspgrp) {
    // Over what stands fixed on its way, which would hide it, until it has landed.
    tile->passesFixed = cells > 1;
    if (tile->passesFixed) tile->toFront();
    tile->dspgrp.setScale(1);
    fallThrough(tile, std::move(legs), side.cols < 0 ? -360 : 360);
  }
  afterStep(time, [this, tile] { land(tile); });
}

void tilemapimagecls::fallThrough(const OccupantPtr& tile, std::vector<Leg> legs, double spin) {
  const Leg leg = legs.front();
  legs.erase(legs.begin());
  const Tween tween{.scale = 1,
                    .rotation = tile->dspgrp->rotation + (leg.landing ? 0 : spin),
                    .ease = leg.landing ? Ease::OutElastic : Ease::Linear};
  Callback then;
  if (!legs.empty()) then = [this, tile, legs = std::move(legs), spin] { fallThrough(tile, legs, spin); };
  glideTo(*tile, leg.to, tween, leg.time, std::move(then));
}

void tilemapimagecls::land(const OccupantPtr& tile) {
  tile->bounce = tile->intransition = tile->passesFixed = false;
  if (!tile->chkForMatch || tile->destroylastrow || tile->destroyed || gameended()) return;
  const Cell below = tile->cell + Step::down;
  if (!isPulling(below) && !isPulling(below + Step::left) && !isPulling(below + Step::right)) checkForMatch(tile);
}

}  // namespace ossivar::tilemap
