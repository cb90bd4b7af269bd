// What the view draws in a cell besides its tile: points, covers, blocker layers, lava and walls.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "interface/theme.h"

namespace ossivar::board {
namespace {

struct BlockerArt {
  std::string_view sequence;
  double xScale, yScale;
};

/// By type. Each layer is smaller than the one under it, so that all of them show.
constexpr std::array<BlockerArt, 4> blockerArt{{
    {"steelrevit", 0.9, 0.8},
    {"portalwindow", 0.8, 0.7},
    {"metalcell", 0.7, 0.6},
    {"woodcrest", 0.6, 0.5},
}};

/// By piece number.
constexpr std::array<std::string_view, 20> edgeSequences{
    "middle",  "upleft",      "top",          "upright",   "bottomright", "bottom",   "bottomleft",
    "left",    "bottomtip",   "toptip",       "lefttip",   "righttip",    "topleft2", "topright2",
    "middle2", "bottomleft2", "bottomright2", "leftright", "topbottom",   "right"};

constexpr Duration lavaTime = 500ms;
constexpr double lavaWidth = 1.1;  ///< Scale across, at which neighbouring lava flows together.
constexpr double lavaSpeck = 0.1;  ///< The scale that lava grows from and shrinks to.

}  // namespace

PointsFigure GUICls::cellBG(Cell cell, int points) {
  const Group group = bgdspgrp.addGroup().at(centreOf(cell));
  return {group, group.addSprite(artSheet, "glass").scaled(1, 0.85).blended(Blend::Add).withAlpha(0),
          group.addText(std::to_string(points), theme::title(68)).withAlpha(points > 0 ? 1 : 0)};
}

Sprite GUICls::cellCover(Cell cell) {
  return bgdspgrp.addSprite(artSheet, "steelplate").at(centreOf(cell)).scaled(0.9, 0.8).blended(Blend::Add);
}

bool GUICls::removecellCover(const Sprite& cover) {
  if (!cover) return false;
  Shake(cover);
  scope.animate(cover, {.alpha = 0}, 1000ms, [cover] { cover.remove(); });
  return true;
}

void GUICls::createBlock(BlockerLayer& layer) {
  const Cell cell{layer.i, layer.j};
  if (const Sprite picture = grid->grid[cell].T->tileimage) picture.setScale(0.5);
  if (!layer.dspgrp) {
    layer.dspgrp = addCellGroup(cell);
    scope.onTouch(layer.dspgrp, [](const Touch&) { return true; });
  }
  const BlockerArt& art = blockerArt.at(static_cast<size_t>(layer.type) - 1);
  layer.image = layer.dspgrp.addSprite(artSheet, art.sequence).scaled(art.xScale, art.yScale);
}

void GUICls::removeBlock(const BlockerLayer& layer, Callback onDone) {
  if (!layer.dspgrp) return;
  layer.dspgrp.toFront();
  layer.image.withEffect(Effect::FrostedGlass).blended(Blend::Add).scaled(1.1);
  Shake(layer.image);
  scope.animate(layer.image, {.effectValue = 10}, 500ms, [this, layer, onDone = std::move(onDone)] {
    cleanupBlock(layer);
    if (onDone) onDone();
  });
}

void GUICls::hideBlock(const BlockerLayer& layer) {
  if (layer.dspgrp) layer.dspgrp->visible = false;
}

void GUICls::drawLava(TileRecord& T) {
  if (!T.dspgrp) T.dspgrp = addCellGroup(T.cell());
  T.lavaimage = T.dspgrp.addSprite(lavaSheet, "lava").scaled(lavaWidth, 1).blended(Blend::Add);
}

void GUICls::AddLava(TileRecord& T, const Callback& onDone) {
  drawLava(T);
  scope.animate(T.lavaimage, {.scale = lavaSpeck, .move = Move::From}, lavaTime);
  if (onDone) onDone();
}

void GUICls::removeLava(const TilePtr& T, Callback onDone) {
  const Callback finish = [this, T, onDone = std::move(onDone)] {
    if (T->dspgrp) sparkle(T->dspgrp.position(), 10);
    cleanupLava(*T);
    if (onDone) onDone();
  };
  if (!T->lavaimage) return finish();
  // A timer ends it, since the picture may go first, with a tile that is hit meanwhile.
  scope.animate(T->lavaimage, {.scale = lavaSpeck}, lavaTime);
  scope.after(lavaTime, finish);
}

void GUICls::cleanupLava(TileRecord& T) {
  removeEffect(T.LVEmitterName);
  T.lavaimage.remove();
}

void GUICls::addBG(TileRecord& T, EdgePiece piece) {
  const std::string_view sequence = edgeSequences.at(static_cast<size_t>(piece));
  T.tileimage = T.dspgrp.addSprite(artSheet, sequence).scaled(1, 0.85).withAlpha(0.75);
}

}  // namespace ossivar::board
