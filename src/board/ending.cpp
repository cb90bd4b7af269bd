// The two ways in which a level ends: winding down, or at once.
#include <utility>

#include "board/GUICls.h"
#include "board/blockersCls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"
#include "board/wildsCls.h"
#include "interface/hudcls.h"
#include "interface/menucls.h"

namespace ossivar::board {
namespace {

constexpr Duration firingCycle = 2000ms;
constexpr Cell spiralFoot{9, 5};
constexpr Duration gatherPace = 250ms;

}  // namespace

void gridCls::endGame(Callback callback) {
  if (gameending || exit) return;
  onCleared = std::move(callback);
  beginEnding();
  removePWRTiles();
}

void gridCls::exitGame() {
  beginEnding();
  exit = true;
  reportEnd(endgameCallback);
}

void gridCls::beginEnding() {
  hud->showmsg("GAME OVER");
  mnu->hideMnuBars();
  gameending = true;
  movechktid.cancel();
}

void gridCls::removePWRTiles() {
  if (exit) return;
  const auto again = [this](Duration delay) { scope.after(delay, [this] { removePWRTiles(); }); };
  if (shuffling || removecnt > 0 || Wild->triggerwildcnt > 0 || collapseactive) return again(pollPeriod);

  // An emptied cell that nothing refills still holds the record of its last tile, power and all.
  std::vector<TilePtr> powers;
  for (const Cell cell : grid.topDown(firstmaprow))
    if (const CellRecord& record = grid[cell]; record.occupied && record.T->isPowered() && !record.T->inLava)
      powers.push_back(record.T);
  for (const TilePtr& tile : powers) Tile->removeTile(tile);
  if (!powers.empty()) return again(firingCycle);

  if (wildcnt > 0) {
    Wild->triggerAll();
    Wild->clearallwilds();
    return again(pollPeriod);
  }
  // A late swap or a stray fireball has its effect first, rather than fight the spiral for its tiles.
  if (!isAtRest()) return again(pollPeriod);
  clearGrid();
}

void gridCls::clearGrid() {
  hud->hide();
  for (const Cell cell : grid.topDown(firstmaprow)) {
    const CellRecord& record = grid[cell];
    Blocker->hideBlocks(record);
    Tile->removeChains(*record.T, true);
    if (record.occupied)
      flyAway(record.T);
    else
      GUI->hidePicture(*record.T);
  }
  if (tilesLeaving == 0) reportEnd(onCleared);
}

void gridCls::flyAway(const TilePtr& T) {
  ++tilesLeaving;
  T->isMoving = true;
  GUI->moveTile(T, spiralFoot, gatherPace, [this, T] {
    grid[T->cell()].occupied = false;
    T->isMoving = true;
    play(&SoundTable::mySound9);
    GUI->moveSpiral(T, [this] {
      if (--tilesLeaving == 0) reportEnd(onCleared);
    });
  });
}

void gridCls::reportEnd(const Callback& callback) {
  if (callback && !std::exchange(endReported, true)) callback();
}

}  // namespace ossivar::board
