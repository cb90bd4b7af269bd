// The reaper's way of ending a level: it spins, and draws the board into its whirl ring by ring.
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr Duration reapInterval = 100ms;

/// Down its left side, along its top and bottom together, and down its right side.
std::vector<Cell> ring(Cell centre, int radius) {
  std::vector<Cell> cells;
  for (int col = -radius; col <= radius; ++col)
    for (int row = -radius; row <= radius; ++row)
      if (std::abs(col) == radius || std::abs(row) == radius) cells.push_back(centre + Step{col, row});
  return cells;
}

}  // namespace

void tilemapimagecls::activateReaper(OccupantPtr reaper) {
  touchenabled = false;
  if (gameending()) return;
  reapers.reapstatus = true;
  reaper->play("flame");
  scope.animate(reaper->tileimage, {.scale = 1.25}, 150ms);
  afterStep(150ms, [this, reaper] {
    spinReaper(reaper);
    afterStep(1000ms, [this, reaper] { sweepRings(reaper); });
  });
}

// The picture turns against its group, so it stays upright while all that it has gathered whirls round it.
void tilemapimagecls::spinReaper(const OccupantPtr& reaper) {
  if (!reaper->tileimage) return;
  reaper->dspgrp->rotation += 5;
  reaper->tileimage->rotation -= 5;
  scope.after(framePeriod, [this, reaper] { spinReaper(reaper); });
}

void tilemapimagecls::sweepRings(const OccupantPtr& reaper) {
  constexpr Duration muted = 1000ms;  // Nothing scores for this long.
  Duration last = muted;
  if (!reaper->destroyed) {
    refill.cascade = false;
    spinReaper(reaper);
    for (int radius = 1; radius <= shape.cols; ++radius) {
      Duration delay{};
      for (const Cell cell : ring(reaper->cell, radius)) {
        delay += reapInterval;
        if (shape.inPlay(cell)) afterStep(delay, [this, reaper, cell] { reap(*reaper, cell); });
      }
      last = std::max(last, delay);
    }
  }
  afterStep(muted, [this] { reapers.reapstatus = false; });
  afterStep(last, [this] { endGame(); });
}

void tilemapimagecls::reap(const Occupant& reaper, Cell cell) {
  if (gameended()) return;
  removeGlsTween(cell);
  const OccupantPtr tile = tiles[cell];
  if (!tile->dspgrp || !reaper.dspgrp || tile.get() == &reaper || tile->is(OccupantKind::Empty)) return;
  const Point onScreen = tile->dspgrp.localToContent();
  tile->trans.cancel();
  reaper.dspgrp.insert(tile->dspgrp);
  tile->dspgrp.setPosition(reaper.dspgrp.contentToLocal(onScreen));
  destroyOccupant(tile);
}

}  // namespace ossivar::tilemap
