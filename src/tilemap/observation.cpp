// What can be read off the board without changing it.
#include <algorithm>

#include "tilemap/hangingskullcls.h"
#include "tilemap/hskullchainscls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

// Counts the empty cells whose pull task still exists. One locked in the feeding row of a board
// with spawners keeps its task, so it counts too.
int tilemapimagecls::DropTiles() const {
  return static_cast<int>(
      std::ranges::count_if(tiles, [](const OccupantPtr& tile) { return tile && tile->cascade(); }));
}

int tilemapimagecls::tilesintransition() const {
  return static_cast<int>(std::ranges::count_if(tiles, [](const OccupantPtr& tile) { return tile->intransition; }));
}

// runSpecialTile adds a skull to this list and awaitFiring erases it once its last fireball or orb
// is spent; awaitFiring starts no other skull while the count is at its limit.
int tilemapimagecls::SpecialCnt() const { return static_cast<int>(removal.fired.size()); }

bool tilemapimagecls::isBusy(Reach reach) const {
  if (stepsPending > 0 || isShuffling() || !removal.tilestodestroy.empty()) return true;
  if (hits.mtid && std::ranges::max(hits.matchQ) > 0) return true;
  return std::ranges::any_of(
      tiles, [&](const OccupantPtr& tile) { return awaitsNeighbourHit(*tile) || isAboutToPull(*tile, reach); });
}

// findSource looks past fixed pieces only after asking isStill(Reach::Beside). With Beside it
// returns before reaching that question, so the recursion stops after one round; asking with
// PastFixed there could go round without end.
bool tilemapimagecls::isStill(Reach reach) const {
  return !isBusy(reach) && !Lobj.isAboutToGrow() &&
         std::ranges::none_of(refill.spawners, [&](const Spawner& spawner) { return isAboutToSpawn(spawner, reach); });
}

// A young skull cannot be swapped, so the player waits for it to grow up.
bool tilemapimagecls::isIdle() const {
  return takesSwipes() && !finger.held && isStill(Reach::PastFixed) &&
         std::ranges::none_of(tiles, [](const OccupantPtr& tile) { return tile->baby; });
}

std::vector<CellView> tilemapimagecls::cells() const {
  std::vector<CellView> views;
  // viewOf converts positions through this group, so without it there are no views to give.
  if (!layers.bgDspgrp) return views;
  views.reserve(shape.playCells.size());
  for (const Cell cell : shape.playCells) views.push_back(viewOf(cell));
  return views;
}

std::vector<HangingView> tilemapimagecls::hangingSkulls() const {
  std::vector<HangingView> views;
  if (tornDown) return views;
  for (const auto& skull : HSobj->Skulls)
    if (skull->image && !skull->destroying) views.push_back({skull->image.localToContent()});
  for (const auto& skull : HSCobj->Skulls) {
    const auto whole = std::ranges::count_if(skull->chains, [](const auto& chain) { return !chain->destroying; });
    if (whole > 0) views.push_back({skull->sprite.localToContent(), static_cast<int>(whole)});
  }
  return views;
}

CellView tilemapimagecls::viewOf(Cell cell) const {
  const Occupant& tile = *tiles[cell];
  CellView view{.cell = cell,
                .centre = layers.bgDspgrp.localToContent(shape.position(cell)),
                .kind = tile.kind,
                .free = canBeSwapped(tile, isHeld(cell)),
                .plate = bgtiles[cell].active,
                .bottomGlass = glassb[cell].active,
                .spawner = tilemaptemplate.at(cell).sp};
  // Colour and power are filled in only for a skull that can be seen; otherwise the view keeps its
  // defaults for both.
  if (tile.hasColour() && tile.tileimage && tile.tileimage->visible && tile.dspgrp->alpha > 0) {
    view.index = tile.index;
    view.pidx = static_cast<int>(tile.pidx);
  }
  // Layers run from the bottom up, so a chain is met before what lies over it. A chain with 2 hits
  // left under two steel rivets gives chains 2 and armour 2; a knocker with no chain below it adds
  // nothing.
  for (const Layer& layer : tile.blocks) {
    if (layer.m == LayerKind::GlassCover)
      view.glassCover = true;
    else if (layer.m == LayerKind::Chain)
      view.chains = layer.c;
    else if (view.chains > 0)
      ++view.armour;
  }
  return view;
}

}  // namespace ossivar::tilemap
