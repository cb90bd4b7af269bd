// The swap that begins a turn, and what two special tiles do when they are swapped together.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"
#include "interface/hudcls.h"

namespace ossivar::board {
namespace {

/// A set of kinds of special tile, a bit each.
using Kinds = unsigned;

constexpr Kinds kindOf(Power power) { return 1U << static_cast<unsigned>(power); }

constexpr Kinds horizontal = kindOf(Power::Horizontal), vertical = kindOf(Power::Vertical);
// The joker is no Power, so it borrows the bit after Flame; no Power may have the value that
// follows Flame's.
constexpr Kinds diagonal = kindOf(Power::Diagonal), flame = kindOf(Power::Flame), joker = flame << 1;
constexpr Kinds straight = horizontal | vertical, aimed = straight | diagonal, anyPower = aimed | flame;

Kinds kindOf(const TileRecord& tile) { return tile.index == code::joker ? joker : kindOf(tile.pidx); }

struct Combination {
  Kinds swiped, partner;
  std::optional<RemovalAction> swipedAction, partnerAction;  ///< None: the tile keeps its own.
  std::optional<std::array<Heading, 2>> further = {};        ///< The partner's neighbours that go too.
};

using enum RemovalAction;
constexpr std::array aboveAndBelow{Heading::U, Heading::D}, leftAndRight{Heading::L, Heading::R};

// `None` and `{}` differ here: None is an action that replaces the tile's own and fires nothing,
// while {} leaves its own in place. When a flame is swiped onto a horizontal, the flame fires
// nothing and the partner gets ClonePower, which sends its power to free, powerless tiles of its
// index. No pair of kinds fits two rows, so their order does not matter.
constexpr std::array<Combination, 12> combinations{{
    {straight, straight, FireCross, FireCross},
    {horizontal, diagonal, None, FireThreeRows, aboveAndBelow},
    {diagonal, horizontal, None, FireThreeRows, aboveAndBelow},
    {vertical, diagonal, None, FireThreeColumns, leftAndRight},
    {diagonal, vertical, None, FireThreeColumns, leftAndRight},
    {diagonal, diagonal, FireStar, FireStar},
    {flame, aimed, None, ClonePower},
    {aimed, flame, ClonePower, None},
    {flame, flame, CloneFlame, CloneFlame},
    {joker, anyPower, BlastLinesWithPower, {}},
    {anyPower, joker, {}, BlastLinesWithPower},
    {joker, joker, BlastLinesWithJoker, BlastLinesWithJoker},
}};

const Combination* findCombination(const TileRecord& swiped, const TileRecord& partner) {
  for (const Combination& combination : combinations)
    if ((combination.swiped & kindOf(swiped)) && (combination.partner & kindOf(partner))) return &combination;
  return nullptr;
}

// Rows count downwards. A difference in row decides alone, and two equal cells would give L.
Heading headingBetween(Cell from, Cell to) {
  if (from.row != to.row) return to.row > from.row ? Heading::D : Heading::U;
  return to.col > from.col ? Heading::R : Heading::L;
}

}  // namespace

// Whether the cells are neighbours is not tested; the caller has to see to that.
bool gridCls::IsValidMove(Cell origin, Cell dest) const {
  return grid.contains(origin) && grid.contains(dest) && grid[origin].isFree() && grid[dest].isFree();
}

// True means that the slide has begun, not that the swap will stand; chkendofmove decides that on
// arrival. Both tiles are fetched first, since the exchange changes which cell holds which.
bool gridCls::Swap(Cell origin, Cell dest) {
  noteAction();
  if (!IsValidMove(origin, dest)) return false;
  hud->resetbezel();

  const TilePtr swiped = grid[origin].T, partner = grid[dest].T;
  swiped->sdir = headingBetween(origin, dest);
  partner->sdir = headingBetween(dest, origin);
  slidePair(swiped, partner, [this, swiped, partner] { chkendofmove(swiped, partner); });
  return true;
}

// Serves both ways: a second call with the same pair puts the tiles back. They stay held after
// arrival until someone releases them.
void gridCls::slidePair(const TilePtr& swiped, const TilePtr& partner, Callback onArrival) {
  for (const TilePtr& tile : {swiped, partner}) {
    hold(*tile);
    tile->isMoving = true;
  }
  exchange(swiped, partner);
  play(&SoundTable::mySound1);
  GUI->SwapTiles(swiped, partner, std::move(onArrival));
}

void gridCls::chkendofmove(const TilePtr& swiped, const TilePtr& partner) {
  // Both are open to hits from here on: a crossbones goes with the match that its partner makes beside it.
  swiped->swapping = partner->swapping = false;
  if (exit) return;
  // A combination is tried first, and matches are looked for only if there is none. A swap that
  // achieves neither costs no move.
  if (combine(swiped, partner) || matchSwapped(swiped, partner))
    hud->subtractmoves(1);
  else
    swapBack(swiped, partner);
}

bool gridCls::combine(const TilePtr& swiped, const TilePtr& partner) {
  const Combination* combination = findCombination(*swiped, *partner);
  if (!combination) return false;

  swiped->RAction = combination->swipedAction.value_or(swiped->RAction);
  partner->RAction = combination->partnerAction.value_or(partner->RAction);
  // Both tiles are still held, and without this flag removeTile could refuse them.
  swiped->matched = partner->matched = true;
  Tile->removeTile(partner);
  Tile->removeTile(swiped);
  if (!combination->further) return true;

  // These neighbours are not marked as matched, so a blocker or chain on them can still absorb the
  // hit.
  for (const Heading heading : *combination->further)
    if (const Cell cell = partner->cell() + heading; inPlayArea(cell)) Tile->removeTile(grid[cell].T);
  return true;
}

// Exchanging two tiles of one index leaves the pattern as it was, so there is nothing to look for.
// On failure both tiles stay held, ready for swapBack to slide them again.
bool gridCls::matchSwapped(const TilePtr& swiped, const TilePtr& partner) {
  if (swiped->index == partner->index) return false;
  const bool provisional = isCheckProvisional();
  bool found = false;
  // Holds a reference to a local, so IsThereAMatch must call it before this function returns. The
  // |= keeps a match found for the partner when the swiped tile has none.
  const auto endofmatch = [&found](bool matched) { found |= matched; };
  IsThereAMatch(partner, endofmatch);
  IsThereAMatch(swiped, endofmatch);
  if (!found) return false;

  for (const TilePtr& tile : {swiped, partner}) {
    release(*tile);
    grid[tile->cell()].chkforMatch |= provisional;
  }
  return true;
}

void gridCls::swapBack(const TilePtr& swiped, const TilePtr& partner) {
  slidePair(swiped, partner, [this, swiped, partner] {
    release(*swiped);
    release(*partner);
    // Gaps may have opened nearby while the pair was held, so the board is asked to look for falls
    // again.
    cellReleased();
  });
}

}  // namespace ossivar::board
