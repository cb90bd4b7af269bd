// The crossbones' countdown, and the blast that ends the level when it runs out.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"

namespace ossivar::board {
namespace {

constexpr Duration blastPace = 250ms;
constexpr Duration aftermath = 1000ms;

}  // namespace

void tileCls::decrementCrossBone(TileRecord& T) {
  if (T.countdown <= 0 || T.FirstMove) {
    T.FirstMove = false;
    return;
  }
  --T.countdown;
  GUI->updateCrossBone(T);
  if (T.countdown > 0) return;

  GUI->hideCount(T);
  if (grid->exit) return;
  grid->exit = true;
  GUI->TriggerCrossBone(T, [this, origin = T.cell()] { afterCrossBone(origin); });
  grid->play(&SoundTable::mySound6);
}

void tileCls::afterCrossBone(Cell origin) {
  for (const Cell cell : grid->grid.topDown(gridCls::spawnRow)) {
    if (cell == origin) continue;
    const auto ball = GUI->wildFB(origin);
    GUI->aim(*ball, cell);
    ++cellsToBlast;
    GUI->movewildFB(ball, blastPace, [this, ball] { blastCell(ball); });
  }
}

// Only the art goes: the goals are judged by the counts as they stood before the blast.
void tileCls::blastCell(const std::shared_ptr<BlastBall>& ball) {
  const Cell cell{ball->i, ball->j};
  const CellRecord& record = grid->grid[cell];
  const Callback onCleared = [this, ball, cell] {
    GUI->removecellCover(grid->grid[cell].cellCover);
    GUI->removewildFB(*ball);
    if (--cellsToBlast == 0) scope.after(aftermath, [this] { grid->exitGame(); });
  };
  grid->play(&SoundTable::mySound3);
  for (const BlockerLayer& layer : record.Blocks) GUI->cleanupBlock(layer);
  record.T->points = 0;
  if (!GUI->removeTile(record.T, onCleared)) onCleared();
}

}  // namespace ossivar::board
