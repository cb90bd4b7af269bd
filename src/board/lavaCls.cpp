#include "board/lavaCls.h"

#include <algorithm>
#include <utility>

#include "board/GUICls.h"
#include "board/gridCls.h"
#include "engine/engine.h"

namespace ossivar::board {
namespace {

constexpr Duration warningTime = 1000ms;

}  // namespace

void lavaCls::grow() {
  for (const Cell cell : grid->grid.bottomUp(gridCls::firstmaprow))
    if (engine.random.oneIn(grid->lavaseed) && canCover(cell) && touchesLava(cell)) AddLava(cell);
}

// The layers and the chains are what keep a skull out of reach; a cloner on its way to it does not.
bool lavaCls::canCover(Cell cell) const {
  const CellRecord& record = grid->grid[cell];
  const TileRecord& tile = *record.T;
  return record.occupied && record.Blocks.empty() && !tile.isBusy() && !tile.matched && !tile.isWild && !tile.inLava &&
         !tile.isChained;
}

bool lavaCls::touchesLava(Cell cell) const {
  return std::ranges::any_of(grid->sidesOf(cell), [this](Cell side) { return grid->grid[side].T->inLava; });
}

void lavaCls::AddLava(Cell cell) {
  GUI->sparkle(GUI->centreOf(cell), 10);
  ++changingcnt;
  scope.after(warningTime, [this, cell] {
    --changingcnt;
    CellRecord& record = grid->grid[cell];
    // Play has gone on meanwhile: the skull may have been removed. One in a swap, a shuffle or a fall may yet end up
    // far from the lava, and would be given back its touch and its cell when it arrives.
    if (grid->exit || !record.occupied || record.T->inLava || record.T->isBusy()) return;
    record.isBlocked = record.T->isBlocked = record.T->inLava = true;
    record.T->touchenabled = false;
    GUI->AddLava(*record.T);
  });
}

void lavaCls::removeLava(Cell cell) {
  const TilePtr tile = grid->grid[cell].T;
  if (tile->index == code::lava || std::exchange(tile->lavaClearing, true)) return;
  ++changingcnt;
  GUI->removeLava(tile, [this, tile, cell] {
    --changingcnt;
    tile->inLava = tile->lavaClearing = tile->isBlocked = false;
    if (!tile->occupied || !tile->removeCompleted) return;  // it was hit, and the cell belongs to its removal
    grid->grid[cell].isBlocked = false;
    tile->touchenabled = true;
    grid->cellReleased();
  });
}

void lavaCls::cleanupLava(Cell cell) { GUI->cleanupLava(*grid->grid[cell].T); }

}  // namespace ossivar::board
