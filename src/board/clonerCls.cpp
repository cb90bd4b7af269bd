/*
 * Counts cloners from their making to their arrival, and applies their power only on arrival.
 */
#include "board/clonerCls.h"

#include "board/GUICls.h"
#include "board/gridCls.h"

namespace ossivar::board {

std::shared_ptr<ClonerRecord> clonerCls::createCloner(int idx, Power pidx, Cell origin, Cell dest) {
  const Point from = GUI->centreOf(origin), to = GUI->centreOf(dest);
  auto cl = std::make_shared<ClonerRecord>(ClonerRecord{
      {.x = from.x, .y = from.y, .dx = to.x, .dy = to.y, .i = origin.row, .j = origin.col},
      dest.row,
      dest.col,
      idx,
      pidx,
      grid->grid[dest].T,
  });
  // Drops again only in `moveCloner`, so each cloner made must also be flown, or `isAtRest` stays
  // false.
  ++clcnt;
  GUI->createCloner(*cl);
  return cl;
}

void clonerCls::moveCloner(const std::shared_ptr<ClonerRecord>& cl, Callback callbackfunc) {
  GUI->moveCloner(cl, [this, cl, callbackfunc = std::move(callbackfunc)] {
    removeCloner(*cl);
    --clcnt;
    TileRecord& target = *cl->target;
    // The cloner holds the tile, not the cell, so a newcomer there gets no power.
    if (!target.occupied || !target.removeCompleted) return;
    target.pidx = cl->pidx;
    GUI->updateTilePWR(target);
    if (callbackfunc) callbackfunc();
  });
}

void clonerCls::removeCloner(const ClonerRecord& cl) { GUI->removeCloner(cl); }

}  // namespace ossivar::board
