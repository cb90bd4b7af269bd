// Operations of the view that play does not use.
#include <fmt/core.h>

#include "board/GUICls.h"
#include "board/gridCls.h"
#include "engine/engine.h"
#include "graphics/particleCLS.h"

namespace ossivar::board {

// The two figures have different scales: the first is divided by 1024, the second by a million, so
// 2500000 in use prints as 2.5.
void GUICls::printMem() const {
  engine.device.print(fmt::format("MemUsage: {}\tTexMem: {}", engine.device.memoryInUse() / 1024,
                                  static_cast<double>(engine.device.textureMemoryInUse()) / 1e6));
}

void GUICls::stopDust() { engine.particles.removeEffect("Dust"); }

void GUICls::glow(const TileRecord& T) {
  if (T.tileimage) T.tileimage->blend = Blend::Add;
}

// Sets the normal blend whatever the image had before glow; tiles without an image are passed
// over.
void GUICls::stopglow(const TileRecord& T) {
  if (T.tileimage) T.tileimage->blend = Blend::Normal;
}

bool GUICls::cellBGFlash(const PointsFigure& figure) {
  if (!figure.cellbg) return false;
  scope.animate(figure.cellbg.withAlpha(0), {.alpha = 1}, 1000ms);
  return true;
}

// The caller must store the mark in the cell's wildWM list. removewildWM finds it only there, and
// without that the count never returns to zero and removeMarkedTiles keeps polling.
Group GUICls::wildWM(Cell cell) {
  Group mark = bgdspgrp.addGroup().at(centreOf(cell));
  mark.addSprite(artSheet, "jokerwm").scaled(1, 0.85).blended(Blend::Add);
  ++grid->wildWMcnt;
  return mark;
}

// True tells the caller to remove the tile as well. In an active cell whose tile is not ready, the
// mark stays and the answer is false, so the caller can try again. In an inactive cell the mark
// goes regardless.
bool GUICls::removewildWM(Cell cell, const Callback& onDone) {
  CellRecord& record = grid->grid[cell];
  const bool holdsTile = record.T->occupied && !record.isBlocked;
  if (record.wildWM.empty() || (!holdsTile && record.cellactive)) return false;
  record.wildWM.front().remove();
  record.wildWM.erase(record.wildWM.begin());
  --grid->wildWMcnt;
  if (onDone) onDone();
  return holdsTile;
}

// Directions count from 1 and the order of the names must follow them: 1 gives FBL and 8 gives
// FBDL. Any other value makes at() throw.
void GUICls::createFB(Fireball& fireball) {
  constexpr std::array effects{"FBL", "FBR", "FBU", "FBD", "FBUL", "FBUR", "FBDR", "FBDL"};
  fireball.diri = static_cast<int>(fireball.dir);
  fireball.fbParticle = P.CreateParticle(
      effects.at(fireball.diri - 1),
      {.emtrDspg = dspgrp, .partDspg = flashDspgrp, .x = fireball.x, .y = fireball.y, .l = true, .startEmtr = true});
  if (fireball.fbParticle) fireball.emtrHandle = engine.particles.emitterGroup(*fireball.fbParticle);
}

Node GUICls::swipeArrow(Cell cell, Direction direction) {
  constexpr std::array turns{-90, 0, 90, 180};  // by direction; the picture points right
  Node arrow = flashDspgrp.addImage("images/swipearrow.png").rotated(turns.at(static_cast<size_t>(direction)));
  slideArrow(arrow, centreOf(cell), centreOf(cell + headingOf(direction)));
  return arrow;
}

// Each slide starts the next from its own callback, so the arrow repeats with no end of its own.
// The callback copies the arrow and both points because it runs after this call has returned.
void GUICls::slideArrow(const Node& arrow, Point from, Point to) {
  arrow.setPosition(from);
  scope.animate(arrow, {.x = to.x, .y = to.y}, 1000ms, [=, this] { slideArrow(arrow, from, to); });
}

}  // namespace ossivar::board
