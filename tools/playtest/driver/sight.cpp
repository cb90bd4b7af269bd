/*
 * Turns either kind of board into one `Sight`, so that callers need not know which they have.
 * `look` tries both casts, and the `lookAt` overload for the board that is there fills the spots,
 * first with the shared fields and then with its own. The spots must end up row by row without
 * gaps, because `Sight::find` works out a position in the list instead of searching.
 */
#include "playtest/driver/sight.h"

#include <algorithm>
#include <utility>

#include "board/records.h"
#include "scenes/scenebuilder.h"
#include "scenes/scenebuilder2.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::playtest {
namespace {

// Null both for a scene of another kind and for a grid scene that has no board at the moment.
const board::Board* gridOf(const LevelScene& level) {
  const auto* scene = dynamic_cast<const GridLevelScene*>(&level);
  return scene ? scene->board() : nullptr;
}

const tilemap::tilemapimagecls* tileMapOf(const LevelScene& level) {
  const auto* scene = dynamic_cast<const TileMapScene*>(&level);
  return scene ? scene->board() : nullptr;
}

// The named codes are tested first, so that only the remaining positive ones count as skulls. An
// empty cell is a gap only if it is active.
Piece pieceIn(const board::CellSight& seen) {
  switch (seen.index) {
    case board::code::joker: return Piece::Joker;
    case board::code::crossbones: return Piece::Crossbones;
    case board::code::lava: return Piece::Lava;
    case board::code::empty: return seen.active ? Piece::Gap : Piece::Nothing;
    default: return seen.index > 0 ? Piece::Skull : Piece::Nothing;
  }
}

Piece pieceIn(const tilemap::CellView& seen) {
  switch (seen.kind) {
    // An empty spawner cell does not count as a gap to be filled.
    case tilemap::OccupantKind::Empty: return seen.spawner ? Piece::Nothing : Piece::Gap;
    case tilemap::OccupantKind::FlameBlocker: return Piece::FlameBlocker;
    case tilemap::OccupantKind::Crystal: return Piece::Crystal;
    case tilemap::OccupantKind::Lava: return Piece::Lava;
    default: return seen.index > 0 ? Piece::Skull : Piece::Nothing;
  }
}

/// What both boards say of a cell in the same words.
Spot spotFor(const auto& seen) {
  // The type of `seen` picks the `pieceIn` overload. Fields not set here keep their defaults until
  // `lookAt` fills them.
  return {.cell = seen.cell,
          .centre = seen.centre,
          .piece = pieceIn(seen),
          .index = seen.index,
          .pidx = static_cast<Power>(seen.pidx),
          .free = seen.free,
          .chains = seen.chains};
}

void lookAt(const board::Board& grid, Sight& sight) {
  for (const board::CellSight& seen : grid.cells()) {
    Spot& spot = sight.spots.emplace_back(spotFor(seen));
    spot.layers = seen.layers;
    spot.covered = seen.covered;
    // Here only lava that shares its cell with something else is molten; on a tile map it is the
    // lava piece itself.
    spot.molten = seen.lava && spot.piece != Piece::Lava;
    spot.countdown = seen.countdown;
  }
}

void lookAt(const tilemap::tilemapimagecls& tileMap, Sight& sight) {
  sight.board = BoardKind::TileMap;
  for (const tilemap::CellView& seen : tileMap.cells()) {
    Spot& spot = sight.spots.emplace_back(spotFor(seen));
    spot.layers = seen.armour;
    spot.covered = seen.plate;
    spot.glassCover = seen.glassCover;
    spot.bottomGlass = seen.bottomGlass;
    // A person remembers which sources they have already stopped.
    spot.molten = spot.piece == Piece::Lava && !tileMap.occupant(seen.cell)->matchedNext;
  }
  // `find` and the column count in `look` both depend on this order.
  std::ranges::sort(sight.spots, {}, &Spot::cell);
  for (const tilemap::HangingView& seen : tileMap.hangingSkulls()) sight.hanging.push_back({seen.centre, seen.chains});
}

}  // namespace

// With 8 columns and a first row of 3, row 4, column 2 gives (4 - 3) * 8 + 2 - 1 = 9, the tenth
// spot. The column is checked first, since column 9 would otherwise land on the first cell of the
// next row.
const Spot* Sight::find(Cell cell) const {
  if (spots.empty() || cell.col < 1 || cell.col > cols) return nullptr;
  const int place = (cell.row - spots.front().cell.row) * cols + cell.col - 1;
  return place >= 0 && place < std::ssize(spots) ? &spots[place] : nullptr;
}

// `as_const` selects the const overload; without it this would call itself without end.
Spot* Sight::find(Cell cell) { return const_cast<Spot*>(std::as_const(*this).find(cell)); }

bool Sight::hasGoal(GoalType type) const { return std::ranges::find(goals, type) != goals.end(); }

bool hasBoard(const LevelScene& level) { return gridOf(level) || tileMapOf(level); }

bool isMenuAway(const LevelScene& level) {
  return level.menu().status == MenuStatus::Closed && level.menu().action == "closed";
}

// A level without a board is never idle, so waiting for idleness alone would not end there.
bool isIdle(const LevelScene& level) {
  if (!isMenuAway(level)) return false;
  if (const auto* grid = gridOf(level)) return grid->isIdle();
  const auto* tileMap = tileMapOf(level);
  return tileMap && tileMap->isIdle();
}

Sight look(const LevelScene& level) {
  Sight sight;
  if (const auto* grid = gridOf(level)) lookAt(*grid, sight);
  if (const auto* tileMap = tileMapOf(level)) lookAt(*tileMap, sight);
  // The last spot is in the last column, so its column number is also the width.
  if (!sight.spots.empty()) sight.cols = sight.spots.back().cell.col;
  // The score goal is dropped once the HUD marks it passed; other goals stay listed even when they
  // are met.
  for (const Goal& goal : level.record().goals)
    if (goal.gtype != GoalType::Score || level.hud().scorestatus != ScoreStatus::Pass)
      sight.goals.push_back(goal.gtype);
  return sight;
}

}  // namespace ossivar::playtest
