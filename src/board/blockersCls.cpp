#include "board/blockersCls.h"

#include "board/GUICls.h"
#include "board/gridCls.h"

namespace ossivar::board {

std::vector<BlockerLayer> blockersCls::create(Cell cell, int t) {
  std::vector<BlockerLayer> layers;
  if (t > static_cast<int>(BlockerType::WoodCrest)) return layers;
  for (int type = 1; type <= t; ++type) {
    layers.push_back({.i = cell.row, .j = cell.col, .type = static_cast<BlockerType>(type)});
    GUI->createBlock(layers.back());
    ++blockcnt;
  }
  return layers;
}

bool blockersCls::remove(CellRecord& record) {
  const bool peeled = !record.Blocks.empty();
  if (peeled) {
    GUI->removeBlock(record.Blocks.back());
    record.Blocks.pop_back();
  }
  if (!record.Blocks.empty()) return peeled;
  // A cell that a swap, a fall or a removal has blocked is theirs to open.
  if (record.occupied && !record.T->isBusy()) {
    GUI->restoreSize(*record.T);
    record.isBlocked = record.T->isChained;
    if (peeled) grid->cellReleased();
  } else if (record.T->index == code::wall && record.T->tileimage) {
    // The hit only straightens its edge piece: the cell stays inactive and empty.
    GUI->restoreSize(*record.T);
    record.isBlocked = false;
  }
  return peeled;
}

void blockersCls::cleanupBlocks(CellRecord& record) {
  for (; !record.Blocks.empty(); record.Blocks.pop_back()) GUI->cleanupBlock(record.Blocks.back());
}

void blockersCls::hideBlocks(const CellRecord& record) {
  for (const BlockerLayer& layer : record.Blocks) GUI->hideBlock(layer);
}

}  // namespace ossivar::board
