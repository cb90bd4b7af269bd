/*
 * Moves each fireball by a chain of steps: fly one cell, poll until the flight ends, hit what is
 * there, step again.
 */
#include "board/fireBallCls.h"

#include "board/GUICls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"

namespace ossivar::board {
namespace {

constexpr Duration firstPace = 250ms, laterPace = 150ms;
constexpr Duration pollPeriod = 50ms;

}  // namespace

void fireBallCls::create(const TileRecord& ltile, Heading dir, bool ds) {
  const Point start = GUI->centreOf(ltile.cell());
  ++fbcnt;
  step(std::make_shared<Fireball>(Fireball{
      .x = start.x, .y = start.y, .dir = dir, .diri = static_cast<int>(dir), .i = ltile.i, .j = ltile.j, .ds = ds}));
}

void fireBallCls::step(const std::shared_ptr<Fireball>& fireball) {
  // The one place where the count drops, whether the range is used up or `arrive` has cut it
  // short.
  if (fireball->index >= Fireball::maxindex) {
    --fbcnt;
    return;
  }
  const Cell next = Cell{fireball->i, fireball->j} + fireball->dir;
  fireball->i = next.row;
  fireball->j = next.col;
  fireball->isMoving = true;
  GUI->moveFB(fireball, ++fireball->index == 1 ? firstPace : laterPace);
  fireball->poll = scope.every(pollPeriod, [this, fireball] {
    if (fireball->isMoving) return;
    // Cancelled before the next step stores its own poll in the same field.
    fireball->poll.cancel();
    arrive(*fireball);
    step(fireball);
  });
}

void fireBallCls::arrive(Fireball& fireball) {
  const Cell cell{fireball.i, fireball.j};
  if (grid->inPlayArea(cell)) {
    if (const TilePtr& tile = grid->grid[cell].T; tile->index != code::joker) Tile->removeTile(tile);
  } else if (cell.col < 0 || cell.col > grid->numcols + 1 || cell.row < -1 || cell.row > grid->numrows + 1) {
    // Makes the next step the last. With 8 columns, column 9 is still flown through and column 10
    // ends the flight.
    fireball.index = Fireball::maxindex;
  }
}

}  // namespace ossivar::board
