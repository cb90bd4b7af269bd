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

bool lavaCls::canCover(Cell cell) const { return grid->grid[cell].isFree() && !grid->grid[cell].T->isWild; }

bool lavaCls::touchesLava(Cell cell) const {
  return std::ranges::any_of(grid->sidesOf(cell), [this](Cell side) { return grid->grid[side].T->inLava; });
}

void lavaCls::AddLava(Cell cell) {
  GUI->sparkle(GUI->centreOf(cell), 10);
  ++changingcnt;
  scope.after(warningTime, [this, cell] {
    --changingcnt;
    // Play has gone on meanwhile: the cell may be empty by now, or its tile on the move.
    if (grid->exit || !canCover(cell)) return;
    CellRecord& record = grid->grid[cell];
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
