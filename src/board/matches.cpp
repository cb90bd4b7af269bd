// Finding the runs through a tile, and the power skull that they leave behind.
#include <algorithm>

#include "board/gridCls.h"
#include "board/tileCls.h"

namespace ossivar::board {
namespace {

/// The lengths count the tiles beside the pivot, also those of a line too short to be removed.
RemovalAction rewardFor(const TileRecord& pivot, size_t across, size_t along) {
  const size_t longest = std::max(across, along);
  if (longest >= 4) return RemovalAction::LeaveFlame;
  if (across + along >= 4) return RemovalAction::LeaveDiagonal;
  if (longest < 3) return RemovalAction::None;
  return pivot.sdir && isVertical(*pivot.sdir) ? RemovalAction::LeaveVertical : RemovalAction::LeaveHorizontal;
}

void unclaim(TileRecord& tile) {
  tile.matched = false;
  tile.matchedidx = tile.index;
}

}  // namespace

bool gridCls::IsThereAMatch(const TilePtr& P, const std::function<void(bool)>& callback) {
  trace(P->cell(), "G:IsThereAMatch 533 ");
  const bool found = std::ranges::any_of(P->matches, [&](int colour) { return findmatches(P, colour); });
  if (callback) callback(found);
  return found;
}

bool gridCls::findmatches(const TilePtr& P, int colour) {
  P->matched = true;
  P->matchedidx = colour;
  const std::array lines{claimLine(*P, Heading::L, Heading::R), claimLine(*P, Heading::U, Heading::D)};
  const auto qualifies = [](const std::vector<TilePtr>& line) { return line.size() + 1 >= matchCount; };
  const bool found = std::ranges::any_of(lines, qualifies);

  if (found) {
    if (P->RAction == RemovalAction::None) P->RAction = rewardFor(*P, lines[0].size(), lines[1].size());
    Tile->removeTile(P);
  } else {
    unclaim(*P);
  }
  for (const auto& line : lines) {
    for (const TilePtr& tile : line) {
      if (qualifies(line))
        Tile->removeTile(tile);
      else
        unclaim(*tile);
    }
  }
  return found;
}

std::vector<TilePtr> gridCls::claimLine(TileRecord& P, Heading oneWay, Heading otherWay) {
  std::vector<TilePtr> line;
  for (const Heading heading : {oneWay, otherWay}) {
    for (Cell cell = P.cell() + heading; inPlayArea(cell); cell = cell + heading) {
      const TilePtr& tile = grid[cell].T;
      if (!tileCls::chk4match(P, *tile) || !setmatched(*tile)) break;
      line.push_back(tile);
    }
  }
  return line;
}

bool gridCls::setmatched(TileRecord& T) {
  if (!grid[T.cell()].isFree()) return false;
  T.matched = true;
  return true;
}

// A tile that is being swapped may come back, and a burning one may be about to leave a power skull. Either can
// complete a line without landing in it, so a check made meanwhile has to be made again.
bool gridCls::isCheckProvisional() const {
  const auto awaitsPower = [](const CellRecord& record) {
    return !record.T->removeCompleted && powerLeftBy(record.T->RAction) != Power::None;
  };
  return anySwapping() || std::ranges::any_of(grid, awaitsPower);
}

void gridCls::removeMatches() {
  if (exit) return;
  const bool provisional = isCheckProvisional();
  for (const Cell cell : grid.bottomUp(firstmaprow)) {
    CellRecord& record = grid[cell];
    if (!record.chkforMatch || !record.isFree() || record.T->isWild) continue;
    record.chkforMatch = !IsThereAMatch(TilePtr(record.T)) && provisional;
  }
}

}  // namespace ossivar::board
