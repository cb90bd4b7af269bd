// Spawners: cells that make a new tile whenever a neighbour is pulling from them.
#include <algorithm>

#include "engine/engine.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr double restingScale = 0.9;

/// The more cells are waiting, the faster tiles grow.
Duration spawnTime(int cellsPulling) {
  if (cellsPulling > 20) return 100ms;
  if (cellsPulling > 10) return 150ms;
  return cellsPulling > 5 ? 200ms : 250ms;
}

}  // namespace

void tilemapimagecls::createSpawner(Cell cell) {
  const Sprite picture = layers.gridDspgrp.addSprite(art.spawnskullSheet, "rest");
  refill.spawners.push_back({cell, picture.at(shape.position(cell)).scaled(restingScale)});
}

void tilemapimagecls::startSpawner(Spawner& spawner, Duration period) {
  spawner.Stid = scope.every(period, [this, &spawner] {
    if (isAboutToSpawn(spawner, Reach::PastFixed)) spawn(spawner);
  });
}

// The last one first, for the timers of the others refer to their places in the list.
void tilemapimagecls::deleteSpawner() {
  refill.spawners.back().stopSpawner();
  refill.spawners.pop_back();
}

bool tilemapimagecls::isAboutToSpawn(const Spawner& spawner, Reach reach) const {
  if (spawner.inSpawn || tiles[spawner.cell]->inSpawn || gameending()) return false;
  return std::ranges::any_of(links, [&](const Link& link) {
    const Cell neighbour = spawner.cell + -link.side;
    return (isPulling(neighbour) && tilemaptemplate.at(neighbour).links(link.letter)) ||
           (reach == Reach::PastFixed && isAwaitedPastFixed(spawner, link));
  });
}

// Only while its own cell holds nothing in play and the cell beyond would take from it now: a skull in its cell is
// pulled past as it is, and one that the cell beyond leaves there would be lost under the new tile.
bool tilemapimagecls::isAwaitedPastFixed(const Spawner& spawner, const Link& link) const {
  const Cell neighbour = spawner.cell + -link.side;
  const Occupant& own = *tiles[spawner.cell];
  if (!(own.is(OccupantKind::Empty) || isHole(own)) || !standsFixed(neighbour)) return false;
  const Cell puller = pastFixed(neighbour, -link.side);
  if (!isPulling(puller) || sourcePastFixed(*tiles[puller], link) != spawner.cell) return false;
  return !findSource(*tiles[puller], Reach::Beside) && isStill(Reach::Beside);
}

void tilemapimagecls::spawn(Spawner& spawner) {
  spawner.inSpawn = true;
  spawner.Center.toFront();
  spawner.Center.scaled(1.2).play("spawn");
  scope.after(500ms, [picture = spawner.Center] { picture.scaled(restingScale).play("rest"); });

  const bool asBlocker = engine.random.oneIn(FlameBlockers);
  const OccupantPtr newcomer = asBlocker ? FBobj.create(spawner.cell) : createBaby(spawner.cell);
  newcomer->inSpawn = true;
  newcomer->dspgrp->alpha = 1;
  newcomer->tileimage.toFront();
  growIntoCell(newcomer, asBlocker ? 1 : 0.5, spawnTime(DropTiles()), [this, &spawner] {
    finder.CFMmarktime = seconds();
    spawner.inSpawn = false;
  });
}

// It stays half-sized for a second, and takes another to grow up.
OccupantPtr tilemapimagecls::createBaby(Cell cell) {
  OccupantPtr tile = createTile(cell);
  tile->baby = true;
  tile->play("skullface1");
  tile->facetid = scope.after(1000ms, [this, tile] {
    if (tile->destroyed) return;
    tile->facetid = scope.animate(tile->tileimage, {.scale = restingScale, .ease = Ease::InOutBounce}, 1000ms,
                                  [tile] { tile->baby = false; });
  });
  return tile;
}

}  // namespace ossivar::tilemap
