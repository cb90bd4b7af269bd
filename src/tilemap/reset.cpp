// Bringing the board into play: the drop, the special cells, and the two loops that turn removals into hits.
#include <algorithm>

#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

/// The topmost layer that the template puts on a cell's tile. Only skulls carry layers.
std::optional<LayerKind> topLayer(const TemplateCell& layout, const Occupant& occupant) {
  const bool keepsItsTile = occupant.is(OccupantKind::Tile) && !layout.lv && !layout.cd;
  if (!keepsItsTile || !layout.m || *layout.m < 0 || *layout.m > static_cast<int>(LayerKind::WoodCrest)) return {};
  return static_cast<LayerKind>(*layout.m);
}

}  // namespace

void tilemapimagecls::reset() {
  if (resetstatus != ResetStatus::NotBegun || gameending()) return;
  resetstatus = ResetStatus::Running;
  for (const Group& layer : {layers.gridDspgrp, layers.glsDspgrp, layers.glsDspgrpb}) {
    layer->visible = true;
    scope.animate(layer, {.y = setup.gridy, .ease = Ease::InOutCubic, .delay = 500ms}, 1000ms);
  }
  resetStep = scope.after(1500ms, [this] { gridcollapse(); });
}

void tilemapimagecls::gridcollapse() {
  for (const Cell cell : shape.columnsUp) {
    if (tilemaptemplate.at(cell).sp) createSpawner(cell);
    if (tilemaptemplate.at(cell).ndx != code::startsEmpty) startCascade(cell);
  }
  for (Spawner& spawner : refill.spawners) startSpawner(spawner, 100ms);

  resetStep = scope.every(1000ms, [this] {
    if (tilesintransition() > 0 || DropTiles() > 0) return;
    resetStep.cancel();
    armPlay();
  });
}

void tilemapimagecls::armPlay() {
  setSpecialTiles();
  resetstatus = ResetStatus::Done;
  matchedNext();
  cleanUpTiles();
  startdestroyedHitsQ();
  checkformove();
  Lobj.startLava();
  layers.sft = scope.every(50ms, [this] { SnapFade(); });
  raise(BoardEvent::OnAfterGridReset);
}

void tilemapimagecls::setSpecialTiles() {
  for (const Cell cell : shape.columnsUp) placeSpecialCell(cell);
  for (const CastleKnocker& entry : tilemaptemplate.CK) Bobj.createKnocker(entry);
  showGlassCount();
}

void tilemapimagecls::placeSpecialCell(Cell cell) {
  const TemplateCell& layout = tilemaptemplate.at(cell);
  const OccupantPtr tile = tiles[cell];

  const std::optional<LayerKind> layer = topLayer(layout, *tile);
  if (layer == LayerKind::GlassCover) {
    // The plain pane is every cell's dark background, and cannot be made out over a skull.
    const Sprite cover = art.addCellPicture(tile->dspgrp, "glass4");
    tile->blocks.push_back({.m = LayerKind::GlassCover, .img = cover});
    tile->blocked = true;
    ++goals.glasscount;
  } else if (layer) {
    Bobj.create(tile, *layer, layout.c.value_or(1));
  }
  if (layout.b) layPlate(cell);
  if (layout.lv) Lobj.create(cell);
  if (layout.cd) CDobj.create(cell);
  if (layout.ndx == code::startsEmpty) startCascade(cell);
}

void tilemapimagecls::layPlate(Cell cell) {
  bgtiles[cell].sprite->visible = bgtiles[cell].active = true;
  ++goals.bgcount;
}

// A level that ends before its special cells have been placed has cleared none of them, and must not pass as if it had.
void tilemapimagecls::abandonReset() {
  resetStep.cancel();
  cleanUpTiles();
  for (const Cell cell : shape.columnsDown) {
    const TemplateCell& layout = tilemaptemplate.at(cell);
    if (const auto layer = topLayer(layout, *tiles[cell]))
      ++(layer == LayerKind::GlassCover ? goals.glasscount : goals.blockcount);
    if (layout.b) ++goals.bgcount;
  }
}

// Flame blockers and lava keep their mark for their own, slower checks.
void tilemapimagecls::matchedNext() {
  hits.mntid = scope.every(100ms, [this] {
    for (const Cell cell : shape.columnsUp) {
      Occupant& occupant = *tiles[cell];
      if (!occupant.matchedNext || occupant.is(OccupantKind::FlameBlocker) || occupant.is(OccupantKind::Lava)) continue;
      if (awaitsNeighbourHit(occupant)) Bobj.hit(tiles[cell]);
      occupant.matchedNext = false;
    }
  });
}

void tilemapimagecls::startdestroyedHitsQ() {
  hits.mtid = scope.every(250ms, [this] {
    while (std::ranges::max(hits.matchQ) > 0) {
      for (int colour = 1; colour <= std::ssize(hits.matchQ); ++colour) {
        if (hits.matchQ[colour - 1] == 0) continue;
        --hits.matchQ[colour - 1];
        Bobj.hitChainOfColour(colour);
      }
    }
  });
}

}  // namespace ossivar::tilemap
