// A hit on a tile: what absorbs it, what it scores, and what the tile sets off as it goes.
#include <algorithm>

#include "board/GUICls.h"
#include "board/blockersCls.h"
#include "board/clonerCls.h"
#include "board/fireBallCls.h"
#include "board/gridCls.h"
#include "board/lavaCls.h"
#include "board/tileCls.h"
#include "board/wildsCls.h"
#include "engine/engine.h"
#include "interface/hudcls.h"

namespace ossivar::board {
namespace {

struct Volley {
  std::vector<Heading> fireballs = {};
  std::vector<Heading> alsoFrom = {};  ///< The neighbouring cells that fire the same.
};

Volley volleyOf(RemovalAction action) {
  using enum Heading;
  switch (action) {
    case RemovalAction::FireRow: return {{L, R}};
    case RemovalAction::FireColumn: return {{U, D}};
    case RemovalAction::FireDiagonals: return {{UR, UL, DR, DL}};
    case RemovalAction::FireStar: return {{UR, UL, DR, DL, U, D, L, R}};
    case RemovalAction::FireCross: return {{L, R, U, D}};
    // With FireThreeRows at row 5, column 4, R and L leave from rows 4, 5 and 6 of that column:
    // six fireballs, or four if one of those neighbours lies outside the play area.
    case RemovalAction::FireThreeRows: return {{R, L}, {U, D}};
    case RemovalAction::FireThreeColumns: return {{U, D}, {L, R}};
    default: return {};
  }
}

}  // namespace

// The order of the tests decides what a hit does: a blocker takes it before the tile is looked at,
// and a chain takes it before the tile can go. For an ordinary tile, Accepted means only that the
// removal has begun; the cell changes hands later, in finishRemoval.
Hit tileCls::removeTile(TilePtr T) {
  if (grid->exit) return Hit::Refused;
  grid->noteAction();
  const Cell cell = T->cell();
  const int colour = T->index;
  CellRecord& record = grid->grid[cell];

  if (Blocker->remove(record)) return Hit::Absorbed;
  // A matched tile skips this test. combine() relies on that, as it hits two tiles that slidePair
  // has held and marked as moving, and that nothing has released yet.
  if (!T->matched && (!record.occupied || record.isBlocked || T->isMoving)) {
    if (!T->isChained) return Hit::Refused;
    breakChain(*T);
    return Hit::Absorbed;
  }
  releaseChainOfColour(colour);

  if (T->isWild) {
    T->matched = true;  // so that it is still here, and at rest, when it explodes
    grid->Wild->triggerWild(*T);
    // If other removals are still running, the joker waits, and the last finishRemoval sets it
    // off.
    if (grid->removecnt == 0) grid->Wild->clearallwilds();
    return Hit::Accepted;
  }

  T->points = hud->addscore();
  grid->play(&SoundTable::mySound8);
  hitNeighbours(*T);
  if (!GUI->removeTile(T, [this, cell, colour] { finishRemoval(cell, colour); })) return Hit::Refused;
  // Until finishRemoval the cell counts as empty but blocked, so a further hit on an unmatched
  // tile is refused, and the raised count holds back the collapse.
  record.isBlocked = true;
  record.occupied = false;
  ++grid->removecnt;
  firePower(*T);
  return Hit::Accepted;
}

// Hits one chain, picked at random from the list for this colour. Colour 1 uses list 0; colour 0
// wraps round to a huge size_t, so the one range test turns it away along with colours that are
// too high.
void tileCls::releaseChainOfColour(int colour) {
  const size_t list = colour - 1;
  if (list >= gridCls::chainColours) return;
  // Works on a copy: chains still covered by a blocker are passed over this time but must stay in
  // the board's list.
  std::vector<Cell> exposed = grid->chainedTiles[list];
  std::erase_if(exposed, [this](Cell cell) { return !grid->grid[cell].Blocks.empty(); });
  if (!exposed.empty()) breakChain(*grid->grid[engine.random.pick(exposed)].T);
}

// If the tile is still chained after this hit, it stays in its list and can be picked again. Only
// when the chain has gone is it counted out, and the cells around get a chance to fall.
void tileCls::breakChain(TileRecord& T) {
  removeChains(T, false);
  if (T.isChained) return;
  if (!grid->gameending) --grid->blockcount;
  hud->updateBT(grid->blockcount);
  for (std::vector<Cell>& list : grid->chainedTiles) std::erase(list, T.cell());
  grid->cellReleased();
}

// The loop relies on GUI->removeChains to lower chainCnt; with removeall it ends only when that
// reaches zero. The callback also runs when some of the chain is left, but not when the tile is
// unchained or covered.
void tileCls::removeChains(TileRecord& T, bool removeall, const Callback& callBackFunc) {
  CellRecord& record = grid->grid[T.cell()];
  if (!T.isChained || !record.Blocks.empty()) return;
  do {
    grid->play(&SoundTable::mySound4);
    GUI->removeChains(T);
  } while (removeall && T.chainCnt > 0);
  if (T.chainCnt <= 0) T.isChained = T.isBlocked = record.isBlocked = false;
  if (callBackFunc) callBackFunc();
}

void tileCls::hitNeighbours(const TileRecord& T) {
  for (const Cell side : grid->sidesOf(T.cell())) {
    const TilePtr neighbour = grid->grid[side].T;
    if (neighbour->inLava) Lava->removeLava(side);
    // A crossbones does not pass the hit to another one, so a single hit cannot run along a row of
    // them.
    if (neighbour->index == code::crossbones && T.index != code::crossbones) removeTile(neighbour);
  }
}

void tileCls::firePower(const TileRecord& T) {
  if (T.RAction == RemovalAction::ClonePower || T.RAction == RemovalAction::CloneFlame) return sendCloners(T);

  const Volley volley = volleyOf(T.RAction);
  const auto fireFrom = [&](const TileRecord& origin) {
    for (const Heading heading : volley.fireballs) FireB->create(origin, heading);
  };
  fireFrom(T);
  for (const Heading side : volley.alsoFrom)
    if (const Cell cell = T.cell() + side; grid->inPlayArea(cell)) fireFrom(*grid->grid[cell].T);
}

void tileCls::sendCloners(const TileRecord& T) {
  for (const Cell cell : grid->grid.topDown(gridCls::firstmaprow)) {
    CellRecord& record = grid->grid[cell];
    if (!record.isFree() || record.T->index != T.index || record.T->isPowered()) continue;
    record.isBlocked = true;
    Cloner->moveCloner(Cloner->createCloner(T.index, T.pidx, T.cell(), cell), [this, cell] {
      // The block has to go first, or removeTile would refuse the unmatched tile.
      grid->grid[cell].isBlocked = false;
      removeTile(grid->grid[cell].T);
    });
  }
}

void tileCls::finishRemoval(Cell cell, int colour) {
  CellRecord& record = grid->grid[cell];
  TileRecord& removed = *record.T;
  removed.matchedidx = removed.index;
  removed.removeCompleted = true;
  removed.inLava = false;  // its lava went with it

  if (record.isCovered) {
    GUI->removecellCover(std::exchange(record.cellCover, {}));
    record.isCovered = false;
    --grid->cellCoverCnt;
  }

  // Read this before record.T is replaced, because `removed` refers to the old tile. If no power
  // is born, that tile stays in the cell as a placeholder, with occupied false.
  const Power born = powerLeftBy(removed.RAction);
  if (born != Power::None) record.T = create(cell, colour, born);
  record.occupied = born != Power::None;
  record.isBlocked = false;

  if (--grid->removecnt > 0) return;
  // Jokers that wait go first, and the end of their own removals leads back here.
  if (grid->Wild->triggerwildcnt > 0) grid->Wild->clearallwilds();
  // Tested again because clearallwilds may have started new removals; the last of those then calls
  // collapse instead.
  if (grid->removecnt == 0) grid->collapse();
}

}  // namespace ossivar::board
