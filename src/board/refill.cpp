// Falls, new tiles, and the settle loop that runs them until the turn is over.
#include <fmt/core.h>

#include <utility>

#include "board/GUICls.h"
#include "board/LogCls.h"
#include "board/gridCls.h"
#include "board/lavaCls.h"
#include "board/tileCls.h"
#include "board/wildsCls.h"
#include "engine/engine.h"

namespace ossivar::board {
namespace {

constexpr Duration fallPace = 250ms;

struct Link {
  Heading heading;
  bool CellRecord::*flag;
};

/// Where a cell's sources lie, and the link that it needs for each.
constexpr std::array<Link, 5> sources{{
    {Heading::U, &CellRecord::top},
    {Heading::UL, &CellRecord::topLeft},
    {Heading::UR, &CellRecord::topRight},
    {Heading::L, &CellRecord::left},
    {Heading::R, &CellRecord::right},
}};

/// The ways that a tile tries when it cannot fall straight down, and the link that each cell on the way needs.
constexpr std::array<Link, 4> detours{{
    {Heading::DL, &CellRecord::topRight},
    {Heading::DR, &CellRecord::topLeft},
    {Heading::R, &CellRecord::left},
    {Heading::L, &CellRecord::right},
}};

}  // namespace

bool gridCls::collapse() {
  for (CellRecord& record : grid) record.T->slid.reset();
  turnOpen = true;
  if (!collapseactive) chkopentile();
  return true;
}

void gridCls::cellReleased() {
  if (releaseCheck) return;
  // Not at once: the caller may be in the middle of a removal.
  releaseCheck = scope.after(0ms, [this] {
    if (!collapseactive) chkopentile();
  });
}

void gridCls::chkopentile() {
  if (isInFlight() || exit) return;
  collapseactive = true;
  fillOpenCells();
  chkforendofcollapse(true);
}

void gridCls::fillOpenCells() {
  EmptyCells = 0;
  for (const Cell cell : grid.bottomUp(spawnRow)) {
    if (grid[cell].cellactive && !grid[cell].occupied) ++EmptyCells;
    cascadechk(cell);
    if (cell.row == spawnRow) grid[cell].T->i2 = spawnRow;
  }
}

// The loop ends only straight after a pass that moved nothing, so no cell that can be reached is left empty.
void gridCls::chkforendofcollapse(bool afterPass) {
  if (exit) return;
  if (Wild->triggerwildcnt > 0) {
    Wild->clearallwilds();
  } else if (!isInFlight()) {
    if (!afterPass) return chkopentile();
    removeMatches();
    const bool goesOn = removecnt > 0 || (turnOpen && Wild->clearallwilds());
    if (!goesOn) return endSettleLoop();
  }
  scope.after(pollPeriod, [this] { chkforendofcollapse(false); });
}

void gridCls::endSettleLoop() {
  const bool endsTurn = std::exchange(turnOpen, false);
  if (endsTurn) Lava->grow();
  collapseactive = false;
  if (endsTurn) decrementCrossBones();
}

void gridCls::decrementCrossBones() {
  for (const CellRecord& record : grid)
    if (record.T->index == code::crossbones) Tile->decrementCrossBone(*record.T);
}

void gridCls::cascadechk(Cell cell) {
  const CellRecord& record = grid[cell];
  if (cell.row == spawnRow) {
    if (record.top) cascade(record.T);
    return;
  }
  std::vector<Cell> candidates;
  for (const Link& link : sources) {
    const Cell source = cell + link.heading;
    if (record.*link.flag && inPlayArea(source) && grid[source].cellactive && grid[source].isFree())
      candidates.push_back(source);
  }
  // Chance decides who goes first, but one that is stuck must not take the turn of one that can fall.
  engine.random.shuffle(candidates);
  for (const Cell source : candidates)
    if (cascade(grid[source].T)) return;
}

bool gridCls::cascade(TilePtr S) {
  noteAction();
  const Cell from = S->cell();
  const bool spawns = from.row == spawnRow && !grid[from].occupied;
  trace(from, "G:cascade 361 ");
  if (exit || (!spawns && !grid[from].isFree())) {
    trace(from, "G:cascade-false 388  ");
    return false;
  }

  std::optional<Cell> target = searchStraight(from);
  if (!target && from.row != spawnRow) target = searchAside(*S);
  if (!target) return false;
  if (Log->capture) Log->writeLog(&grid[from], fmt::format("G:cascade 508 gap:{}", target->row - from.row));

  if (spawns) S = spawn(from);
  S->path.push_back(*target);
  if (!move(S)) return false;
  cascadechk(from);
  return true;
}

// It looks past whatever stands in the way, so tiles drop behind walls, lava and chained skulls.
std::optional<Cell> gridCls::searchStraight(Cell from) const {
  for (Cell cell{numrows, from.col}; cell.row > from.row; --cell.row)
    if (grid[cell].isOpen() && grid[cell].cellactive && grid[cell].top) return cell;
  return std::nullopt;
}

std::optional<Cell> gridCls::searchAside(const TileRecord& S) const {
  for (const Link& link : detours) {
    // Between cells that refill from each other, a tile that could turn back would slide to and fro for ever.
    const bool sideways = link.heading == Heading::L || link.heading == Heading::R;
    if (sideways && S.slid.value_or(link.heading) != link.heading) continue;

    std::optional<Cell> target;
    for (Cell cell = S.cell() + link.heading; grid.contains(cell); cell = cell + link.heading) {
      if (!grid[cell].isOpen() || !(grid[cell].*link.flag)) break;
      target = cell;
    }
    if (target) return target;
  }
  return std::nullopt;
}

TilePtr gridCls::spawn(Cell cell) {
  CellRecord& record = grid[cell];
  TilePtr tile = Tile->create(cell + Heading::U, code::random);
  GUI->cleanupTile(*record.T);
  record.T = tile;
  record.occupied = true;
  record.isBlocked = false;
  return tile;
}

bool gridCls::move(TilePtr T) {
  noteAction();
  if (T->path.empty() || exit) return false;
  const Cell from = T->cell(), to = T->path.front();
  T->path.erase(T->path.begin());
  CellRecord &source = grid[from], &target = grid[to];
  if (!source.isFree() || !T->dspgrp || !target.isOpen()) return false;

  source.T = Tile->create(from, code::empty);
  source.T->i2 = T->i2;
  source.occupied = false;

  place(T, to);
  target.occupied = target.isBlocked = true;
  target.chkforMatch = !T->isWild;

  T->touchenabled = false;
  T->isMoving = true;
  T->slid = to.row == from.row ? std::optional(to.col > from.col ? Heading::R : Heading::L) : std::nullopt;
  ++movecnt;
  GUI->moveTile(T, to, fallPace, [this, T] { land(T); });
  GUI->happy(*T);
  return true;
}

void gridCls::land(const TilePtr& T) {
  T->touchenabled = true;
  T->i2 = T->i;
  grid[T->cell()].isBlocked = false;
  GUI->waiting(*T);

  for (const Heading heading : {Heading::D, Heading::DL, Heading::DR, Heading::R, Heading::L}) {
    const Cell next = T->cell() + heading;
    if (!grid.contains(next) || grid[next].occupied || grid[next].isBlocked) continue;
    cascadechk(next);
    break;
  }
  if (--movecnt == 0) removeMatches();
}

}  // namespace ossivar::board
