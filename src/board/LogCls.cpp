/*
 * Records what cells looked like at chosen moments and prints them to the device's console.
 * `writeLog` copies a cell's state into `records`; the dump methods print those copies later,
 * while `cellDump` reads the board as it is now. Record numbers count from 1 throughout.
 */
#include "board/LogCls.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/engine.h"

namespace ossivar::board {
namespace {

constexpr std::string_view header =
    "Time                        label           i   j   i2 ndx Tile                    dsp                     "
    "touch   Mov     occup   path         pathl";

std::string describe(const Group& group) { return group ? fmt::format("{}", fmt::ptr(&group.data())) : "none"; }

// Two steps read as "(2,3)(2,4)"; an empty path reads as "none".
std::string describe(const std::vector<Cell>& path) {
  std::string text;
  for (const Cell cell : path) text += fmt::format("({},{})", cell.row, cell.col);
  return text.empty() ? "none" : text;
}

}  // namespace

bool LogCls::writeLog(const CellRecord* G, std::string_view label) {
  if (!capture) return true;
  // The record is added before the cell is looked at, so a call without a cell or tile still
  // leaves its time and label.
  TraceRecord& record = records.emplace_back();
  record.t = fmt::format("{:%c}", fmt::localtime(static_cast<std::time_t>(engine.calendarSeconds())));
  record.l = label;
  if (!G || !G->T) return true;

  const TileRecord& tile = *G->T;
  // The values are copied one by one, because the tile goes on changing after this moment.
  record.Tile = G->T;
  record.i = tile.i;
  record.j = tile.j;
  record.i2 = tile.i2;
  record.index = tile.index;
  record.dspgrp = tile.dspgrp;
  record.touchenabled = tile.touchenabled;
  record.isMoving = tile.isMoving;
  record.matched = tile.matched;
  record.path = tile.path;
  // Left unset for an empty path, which `showLog` prints as "none".
  if (!tile.path.empty()) record.pathl = tile.path.size();
  // These two flags come from the cell; the tile has its own, and `cellDump` prints both pairs.
  record.occupied = G->occupied;
  record.isBlocked = G->isBlocked;
  return true;
}

void LogCls::cellDump(int i, int j, std::string_view tag) const {
  const auto line = [this](std::string_view label, const auto& value) {
    engine.device.print(fmt::format("{}\t{}", label, value));
  };
  engine.device.print(std::string(30, '-'));
  line("L:cellDump", fmt::format("{}\t{}\t{}", tag, i, j));
  // Without a grid, or for a cell outside it, only the heading lines are printed.
  if (!grid || !grid->contains({i, j})) return;

  const CellRecord& cell = (*grid)[{i, j}];
  const TileRecord& tile = *cell.T;
  line("Tile:", fmt::ptr(&tile));
  line("index:", tile.index);
  line("pidx:", static_cast<int>(tile.pidx));
  line("i:", tile.i);
  line("j:", tile.j);
  line("dspgrp:", describe(tile.dspgrp));
  line("touchenabled:", tile.touchenabled);
  line("isMoving:", tile.isMoving);
  line("occupied:", tile.occupied);
  line("isBlocked:", tile.isBlocked);
  line("matched:", tile.matched);
  line("i2:", tile.i2);
  line("path:", describe(tile.path));
  line("removeCompleted:", tile.removeCompleted);
  line("RAction:", static_cast<int>(tile.RAction));
  line("swapping:", tile.swapping);
  line("Grid", fmt::ptr(&cell));
  line("Grid occupied:", cell.occupied);
  line("Grid isBlocked:", cell.isBlocked);
}

void LogCls::Dump() const {
  engine.device.print(header);
  for (size_t idx = 1; idx <= records.size(); ++idx) showLog(idx);
}

// Matches the row and column that the tile had when it was recorded, not where it is now. Records
// without a tile hold 0 for both, so no cell counted from 1 finds them. The header is printed even
// when nothing matches.
bool LogCls::showTileLog(int i, int j) const {
  engine.device.print(header);
  for (size_t idx = 1; idx <= records.size(); ++idx)
    if (records[idx - 1].i == i && records[idx - 1].j == j) showLog(idx);
  return true;
}

bool LogCls::showLog(size_t idx) const {
  // `at` throws `std::out_of_range` for a number past the end, and for 0 too, since 0 - 1 wraps
  // round to the largest `size_t`.
  const TraceRecord& r = records.at(idx - 1);
  std::string line = fmt::format("{}\t{}", r.t, r.l);
  // Without a tile the other fields hold only their defaults, so the line stops after the label.
  if (r.Tile)
    line += fmt::format("\t{}\t{}\t{}\t{}\t{}\t{}\tTE={} MO={} O={} B={} M={}\t{}\t{}", r.i, r.j, r.i2, r.index,
                        fmt::ptr(r.Tile.get()), describe(r.dspgrp), r.touchenabled, r.isMoving, r.occupied, r.isBlocked,
                        r.matched, describe(r.path), r.pathl ? std::to_string(*r.pathl) : "none");
  engine.device.print(line);
  return true;
}

}  // namespace ossivar::board
