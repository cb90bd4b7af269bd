/*
 * Marks jokers, explodes the marked ones and flies their blast balls. `triggerWild` sets a flag on
 * the tile, and `clearallwilds` later takes the flag off and passes the cell to `activateWild`.
 * Each ball then moves cell by cell, hitting tiles through the tile manager.
 */
#include "board/wildsCls.h"

#include <utility>

#include "board/GUICls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"

namespace ossivar::board {
namespace {

constexpr int haloRings = 20;
constexpr Duration ballPace = 250ms;

struct Blast {
  std::vector<Heading> balls = {};
  int steps = 0;
};

// Eight balls go one step to the neighbours, or four go nine steps along row and column. Other
// actions throw none.
Blast patterns(RemovalAction action) {
  using enum Heading;
  switch (action) {
    case RemovalAction::BlastAround: return {{UL, U, UR, R, DR, D, DL, L}, 1};
    case RemovalAction::BlastLinesWithPower:
    case RemovalAction::BlastLinesWithJoker: return {{L, R, D, U}, 9};
    default: return {};
  }
}

}  // namespace

void wildsCls::triggerWild(TileRecord& T) {
  // A joker hit twice before it explodes is counted and shaken once.
  if (std::exchange(T.triggerWild, true)) return;
  ++triggerwildcnt;
  GUI->Shake(T.tileimage);
}

void wildsCls::triggerAll() {
  for (const CellRecord& record : grid->grid)
    // One that is on the move could not be removed, and waits for the next round.
    if (record.T->isWild && !record.T->isBusy()) triggerWild(*record.T);
}

bool wildsCls::clearallwilds() {
  bool exploded = false;
  for (const Cell cell : grid->grid.topDown(gridCls::spawnRow)) {
    TileRecord& tile = *grid->grid[cell].T;
    if (!tile.isWild || !std::exchange(tile.triggerWild, false)) continue;
    activateWild(cell);
    exploded = true;
  }
  // A pass that finds no marked joker brings the count back to zero.
  if (!exploded) triggerwildcnt = 0;
  return exploded;
}

void wildsCls::activateWild(Cell cell) {
  // Holds the tile itself, since the cell may have another one when the explosion ends.
  const TilePtr joker = grid->grid[cell].T;
  --triggerwildcnt;
  grid->play(&SoundTable::mySound3);
  GUI->explodeWild(cell, haloRings, [this, joker] {
    // Cleared before the removal, so that later rounds pass this joker over.
    joker->isWild = false;
    Tile->removeTile(joker);
    --grid->wildcnt;
  });

  const Blast blast = patterns(joker->RAction);
  for (const Heading heading : blast.balls) {
    ++ballcnt;
    flyBall(GUI->wildFB(cell), heading, blast.steps);
  }
}

// Each landing calls this again, until `ndx` reaches `steps`.
void wildsCls::flyBall(const std::shared_ptr<BlastBall>& ball, Heading heading, int steps) {
  if (ball->ndx == steps) {
    GUI->removewildFB(*ball);
    --ballcnt;
    return;
  }
  ++ball->ndx;
  const Cell cell = Cell{ball->i, ball->j} + heading;
  GUI->aim(*ball, cell);
  GUI->movewildFB(ball, ballPace, [=, this] {
    const CellArray& cells = grid->grid;
    // The ball flies on over empty cells and past the edge. It spares jokers, so one blast does
    // not set off another.
    if (cells.contains(cell) && cells[cell].occupied && cells[cell].T->index != code::joker)
      Tile->removeTile(cells[cell].T);
    flyBall(ball, heading, steps);
  });
}

}  // namespace ossivar::board
