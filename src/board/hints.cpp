// What the board does while the player hesitates: it hints a move, or shuffles when there is none.
#include <algorithm>

#include "board/GUICls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"
#include "engine/engine.h"
#include "interface/hudcls.h"

namespace ossivar::board {
namespace {

constexpr int patienceSeconds = 2;
constexpr int mostShuffles = 2;  ///< In a row, before the level is given up.
constexpr Cell shuffleCentre{5, 5};
// Paces are the time per tile height of distance, not per flight: a flight of three tile heights
// takes 1500ms when gathering and 750ms when dealing.
constexpr Duration gatherPace = 500ms, dealPace = 250ms;

constexpr std::array hintOrder{Heading::L, Heading::R, Heading::U, Heading::D};

}  // namespace

// The scans hint as they search, and `||` stops at the first that succeeds, so one call hints at
// most one move. A found move resets `nomovefoundcnt`; once it has reached two, a further search
// without a move gives the level up.
void gridCls::checkformove() {
  if (engine.calendarSeconds() - lastAction <= patienceSeconds || gameending || exit || !isAtRest()) return;

  // A move that earns a power skull is the better hint.
  if (scanformoves(matchCount + 1) || scanformoves(matchCount)) {
    nomovefoundcnt = 0;
  } else if (nomovefoundcnt < mostShuffles) {
    hud->showmsg("NO MOVES, SHUFFLING");
    ++nomovefoundcnt;
    Shuffle();
  } else {
    hud->showmsg("NO MOVES. GAME OVER");
    if (hud->noMovescallback) hud->noMovescallback();
  }
}

bool gridCls::canmatch(Cell cell) const {
  // `inPlayArea` has to come first, because indexing `grid` with a cell off the board throws.
  // Callers can therefore pass a neighbour without checking it.
  return inPlayArea(cell) && grid[cell].isFree() && grid[cell].T->index != code::crossbones;
}

// Stops at the first move it meets, which has been hinted by then. A pair of special tiles counts
// as a move whatever `length` is.
bool gridCls::scanformoves(size_t length) {
  for (const Cell cell : grid.topDown(firstmaprow)) {
    if (!canmatch(cell)) continue;
    if (hintSpecialPair(cell)) return true;
    for (const Heading heading : hintOrder) {
      // Two tiles with the same index would swap without changing the board, so that is no move.
      if (!canmatch(cell + heading) || grid[cell + heading].T->index == grid[cell].T->index) continue;
      // Behind the mover lies the cell it would leave to its neighbour, so on its own line only
      // the tiles ahead can join. Across that line, both sides count towards one run.
      if (hintRun(cell, heading, {heading}, length)) return true;
      if (isVertical(heading) ? hintRun(cell, heading, {Heading::L, Heading::R}, length)
                              : hintRun(cell, heading, {Heading::U, Heading::D}, length))
        return true;
    }
  }
  return false;
}

bool gridCls::hintSpecialPair(Cell cell) {
  const auto isSpecial = [this](Cell at) { return canmatch(at) && (grid[at].T->isPowered() || grid[at].T->isWild); };
  if (!isSpecial(cell)) return false;
  for (const Heading heading : hintOrder) {
    if (!isSpecial(cell + heading)) continue;
    GUI->Bloom(*grid[cell].T);
    GUI->Bloom(*grid[cell + heading].T);
    return true;
  }
  return false;
}

/// Hints the run that the mover would head if it went that way, looking along `ways` from its new cell.
bool gridCls::hintRun(Cell mover, Heading heading, std::initializer_list<Heading> ways, size_t length) {
  TileRecord& moving = *grid[mover].T;
  std::vector<const TileRecord*> run{&moving};
  for (const Heading way : ways) {
    // A mover at (5, 3) heading R would land in (5, 4), so looking along R starts at (5, 5). Two
    // matching tiles there make a run of 3, since the mover counts too.
    for (Cell cell = mover + heading + way; canmatch(cell); cell = cell + way) {
      if (!tileCls::chk4match(moving, *grid[cell].T)) break;
      run.push_back(grid[cell].T.get());
    }
  }
  // The mover has not really moved, so any colour it stood for in this trial is dropped before
  // either return.
  moving.matchedidx = moving.index;

  if (run.size() < length) return false;
  for (const TileRecord* tile : run) GUI->Bloom(*tile);
  return true;
}

bool gridCls::Shuffle() {
  if (gameending || exit || shuffling || collapseactive) return false;
  shuffling = true;
  noteAction();
  shuffleTiles();
  return true;
}

void gridCls::shuffleTiles() {
  std::vector<TilePtr> tiles;
  for (const Cell cell : grid.bottomUp(firstmaprow))
    if (grid[cell].isFree()) tiles.push_back(grid[cell].T);
  // Without tiles there would be no arrival to end the shuffle.
  if (tiles.empty()) return endShuffle();

  // All flights share this one callback and so one counter; a copy for each tile would count only
  // its own arrival. The last tile to arrive starts the dealing.
  const auto onArrival = std::make_shared<Callback>([this, tiles, onTheWay = tiles.size()]() mutable {
    play(&SoundTable::mySound2);
    if (--onTheWay == 0) unshuffletiles(tiles);
  });
  for (const TilePtr& tile : tiles) {
    hold(*tile);
    GUI->showFace(*tile, "skullface2");
    GUI->moveTile(tile, shuffleCentre, gatherPace, [onArrival] { (*onArrival)(); });
  }
}

void gridCls::unshuffletiles(std::vector<TilePtr> tiles) {
  engine.random.shuffle(tiles);
  // Seven tiles give three pairs that trade cells; the seventh goes back to its own.
  for (size_t first = 0; first + 1 < tiles.size(); first += 2) {
    exchange(tiles[first], tiles[first + 1]);
    dealTile(tiles[first], false);
    dealTile(tiles[first + 1], true);
  }
  // A lone tile has no pair, so its flight has to end the shuffle.
  if (tiles.size() % 2 == 1) dealTile(tiles.back(), true);
}

void gridCls::dealTile(const TilePtr& T, bool endsShuffle) {
  GUI->moveTile(T, T->cell(), dealPace, [this, T, endsShuffle] {
    play(&SoundTable::mySound2);
    GUI->happy(*T);
    // Released before `anySwapping` is asked, so that this tile no longer holds the board up
    // itself.
    release(*T);
    if (endsShuffle) endShuffle();
    if (!anySwapping()) cellReleased();
  });
}

void gridCls::endShuffle() {
  shuffling = false;
  noteAction();
}

}  // namespace ossivar::board
