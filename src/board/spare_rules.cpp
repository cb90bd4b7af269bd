// Operations of the board and its managers that play does not use: debugging aids and the joker watermarks.
#include <fmt/core.h>

#include "board/GUICls.h"
#include "board/fireBallCls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"
#include "board/wildsCls.h"
#include "engine/engine.h"

namespace ossivar::board {

// With fireballs still counted, the status stays as it was, and nothing here tries again later.
void gridCls::setStatus() {
  if (FireB->fbcnt == 0) status = Status::Ready;
}

// Lists the tiles whose matchedidx differs from their index, then books itself again a second
// later. Each outside call starts another series.
void gridCls::printmatch() {
  for (const CellRecord& record : grid)
    if (const TileRecord& tile = *record.T; tile.matchedidx != tile.index)
      engine.device.print(fmt::format("{}\t{}\t{}\t{}", tile.i, tile.j, tile.index, tile.matchedidx));
  scope.after(1000ms, [this] { printmatch(); });
}

// Tries one random swap every 50 ms, whether or not the last one was accepted. These are real
// swaps, so one that makes a match costs a move. Once `stop` ends the series, clearing the flag
// does not revive it; it needs a new call.
void gridCls::randomSwap() {
  if (stop) return;
  const Cell origin{engine.random.between(1, numrows), engine.random.between(1, numcols)};
  const Heading heading = engine.random.pick(std::array{Heading::D, Heading::U, Heading::R, Heading::L});
  const Cell dest = origin + heading;
  const bool reachable = grid.contains(dest) && (heading != Heading::L || origin.col > firstmaprow);
  if (reachable && grid[origin].occupied && grid[dest].occupied && !grid[dest].isBlocked) Swap(origin, dest);
  scope.after(50ms, [this] { randomSwap(); });
}

void gridCls::glowall() {
  for (const Cell cell : grid.topDown(firstmaprow)) GUI->glow(*grid[cell].T);
}

void gridCls::normalall() {
  for (const Cell cell : grid.topDown(firstmaprow)) GUI->stopglow(*grid[cell].T);
}

// Marks the tile's own cell in any case, and the active cells that touch it, corners included. A
// tile at row 4, column 4 covers rows 3 to 5 and columns 3 to 5, so up to nine marks.
void gridCls::matchWild(const TileRecord& T) {
  for (const Cell cell : grid.topDown(spawnRow)) {
    const bool near = std::abs(cell.row - T.i) <= 1 && std::abs(cell.col - T.j) <= 1;
    if (cell == T.cell() || (near && grid[cell].cellactive)) grid[cell].wildWM.push_back(GUI->wildWM(cell));
  }
}

void gridCls::removeWilds() {
  scope.after(1000ms, [this] { removeMarkedTiles(); });
}

// Polls every 100 ms and does nothing while the board settles. A mark whose tile is not ready
// stays for a later pass, so the polling ends only when wildWMcnt reaches zero.
void gridCls::removeMarkedTiles() {
  if (!collapseactive) {
    if (wildWMcnt == 0) {
      collapse();
      return;
    }
    for (const Cell cell : grid.topDown(spawnRow))
      if (GUI->removewildWM(cell)) Tile->removeTile(grid[cell].T);
  }
  scope.after(100ms, [this] { removeMarkedTiles(); });
}

Node gridCls::showSwipeArrow(const TileRecord& T, Direction direction) { return GUI->swipeArrow(T.cell(), direction); }

void wildsCls::matchWild(const TileRecord& T) {
  wildsacive = true;
  grid->grid[T.cell()].wildWM.push_back(GUI->wildWM(T.cell()));
}

// Takes no tile off the board: it lets go of what the manager refers to, so Lava must not be used
// through it afterwards.
void wildsCls::removeWilds() {
  dropReferences();
  Lava = nullptr;
}

void fireBallCls::printMem() const { GUI->printMem(); }

}  // namespace ossivar::board
