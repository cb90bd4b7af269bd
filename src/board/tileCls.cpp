/*
 * Builds tiles and tests whether two of them fit one line. `create` fills in the record, has the
 * view settle and draw it, then sets what depends on the final index. `grid` must be set before
 * that, since `create` reads the board's cells and counts its jokers there.
 */
#include "board/tileCls.h"

#include <algorithm>

#include "board/GUICls.h"
#include "board/gridCls.h"

namespace ossivar::board {

tileCls::tileCls(Engine& engine, GUICls& GUI, LogCls& Log, hudcls& hud, fireBallCls& FireB, clonerCls& Cloner,
                 lavaCls& Lava, blockersCls& Blocker)
    : GUI(&GUI),
      Log(&Log),
      hud(&hud),
      FireB(&FireB),
      Cloner(&Cloner),
      Lava(&Lava),
      Blocker(&Blocker),
      engine(engine),
      scope(engine) {}

void tileCls::removeCLS() {
  // The scope's touch listeners and animations reach through these pointers, so it ends first.
  scope.end();
  grid = nullptr;
  Blocker = nullptr;
  Lava = nullptr;
  Cloner = nullptr;
  FireB = nullptr;
  hud = nullptr;
  Log = nullptr;
  GUI = nullptr;
}

TilePtr tileCls::create(Cell cell, int index, Power pidx, bool isChained, int chainCnt) {
  auto T = std::make_shared<TileRecord>();
  T->setCell({std::max(cell.row, gridCls::spawnRow), cell.col});
  // A tile queued above the board stacks on the one in the spawn cell: if that has `i2` 0, this
  // one gets -1.
  T->i2 = cell.row >= gridCls::spawnRow ? cell.row : grid->grid[T->cell()].T->i2 - 1;
  T->index = T->matchedidx = index;
  T->pidx = index == code::joker ? Power::None : pidx;
  T->RAction = actionOf(T->pidx);
  T->isChained = isChained;
  T->chainCnt = chainCnt;
  T->touchenabled = T->occupied = index >= 0;
  T->isBlocked = isChained || (index < 0 && index != code::empty);
  T->inLava = index == code::lava;

  // This turns a random code into a real index, so the tests below read `T->index`, not the
  // parameter.
  GUI->createTile(*T);

  if (T->index == code::joker) {
    for (int colour = code::firstColour; colour <= GUI->numtiles; ++colour) T->matches.push_back(colour);
    T->RAction = RemovalAction::BlastAround;
    T->isWild = true;
    ++grid->wildcnt;
  } else if (T->index != code::crossbones) {
    T->matches = {T->index};
  }
  if (T->index > 0) listenForSwipes(T);
  return T;
}

// A joker head that meets colour 3 gets `matchedidx` 3, so a 4 after it no longer fits.
bool tileCls::chk4match(TileRecord& T1, const TileRecord& T2) {
  const auto standsFor = [](const TileRecord& tile, int colour) {
    return tile.matchedidx == code::joker && std::ranges::find(tile.matches, colour) != tile.matches.end();
  };
  if (T1.matchedidx == T2.matchedidx || standsFor(T2, T1.matchedidx)) return true;
  if (!standsFor(T1, T2.matchedidx)) return false;
  T1.matchedidx = T2.matchedidx;
  return true;
}

}  // namespace ossivar::board
