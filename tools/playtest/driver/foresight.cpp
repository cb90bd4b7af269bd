/*
 * Foretells a swap by playing it on a copy of the Sight. foresee() hands the copy to a Rehearsal,
 * which exchanges the two tiles and then either combines them or matches their runs. From there
 * the effects spread by recursion: hit() may clear a tile, a cleared tile is set off, and its fire
 * hits further tiles, with the Outcome filled in on the way. usefulSwaps() looks for runs with the
 * same linesThrough() as the rehearsal, so the two agree on what a run is.
 */
#include "playtest/driver/foresight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace ossivar::playtest {
namespace {

struct Way {
  int rows, cols;
};

Cell operator+(Cell cell, Way way) { return {cell.row + way.rows, cell.col + way.cols}; }

// The spans below are cut from this by position, so the order matters. The ways right and down
// must also close their pairs, since usefulSwaps() and blindSwaps() take them with back().
constexpr std::array<Way, 8> compass{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
using Ways = std::span<const Way>;
constexpr Ways star = compass, sides = star.first(4), diagonals = star.last(4);
constexpr Ways across = sides.first(2), along = sides.last(2);

constexpr std::size_t shortestRun = 2;  ///< Not counting the tile that completes it.
constexpr int fullRange = 12;           ///< In cells.

/// The grid board's flame skull fires a star; the tile-map board's sends orbs instead.
Ways waysOf(Power power, BoardKind board) {
  switch (power) {
    case Power::Row: return across;
    case Power::Column: return along;
    case Power::Diagonal: return diagonals;
    case Power::Flame: return board == BoardKind::Grid ? star : Ways();
    default: return {};
  }
}

bool isSpecial(const Spot& spot) { return spot.pidx != Power::None || spot.piece == Piece::Joker; }

/// Whether a fireball that flies that way from the cell passes through the skull.
bool reaches(const Spot& from, Way way, const HangingSkull& skull) {
  // The offset to the skull is split into a part along the flight and a part across it. Along a
  // column, a skull 400 ahead and 30 to the side is hit; at 60 to the side it is missed. Scaling
  // by the cell size keeps a diagonal on the centres of cells.
  constexpr Size cell{100, 116};
  constexpr double skullRadius = 50;
  const Point heading{way.cols * cell.width, way.rows * cell.height}, offset = skull.centre - from.centre;
  const double length = std::hypot(heading.x, heading.y);
  const double ahead = (offset.x * heading.x + offset.y * heading.y) / length;
  const double aside = (offset.x * heading.y - offset.y * heading.x) / length;
  return ahead > -skullRadius && std::abs(aside) < skullRadius;
}

/// The tiles of one colour in line with a tile, on both axes.
struct Lines {
  bool match() const { return std::max(row.size(), column.size()) >= shortestRun; }

  int colour = 0;
  std::vector<Cell> row = {}, column = {};
};

// Walks outwards from the pivot and stops at the first tile that does not join, or at the edge.
// The pivot is left out: two tiles on one side and one on the other answer three cells.
std::vector<Cell> lineThrough(const Sight& sight, Cell pivot, Ways ways, int colour) {
  const auto joins = [colour](const Spot* spot) {
    return spot && spot->free &&
           (spot->piece == Piece::Joker || (spot->piece == Piece::Skull && spot->index == colour));
  };
  std::vector<Cell> line;
  for (const Way way : ways)
    for (Cell cell = pivot + way; joins(sight.find(cell)); cell = cell + way) line.push_back(cell);
  return line;
}

/// A joker stands for the first colour that gives it a run.
Lines linesThrough(const Sight& sight, Cell cell) {
  const auto linesOf = [&](int colour) {
    return Lines{colour, lineThrough(sight, cell, across, colour), lineThrough(sight, cell, along, colour)};
  };
  const Spot& pivot = *sight.find(cell);
  if (pivot.piece == Piece::Skull) return linesOf(pivot.index);
  if (pivot.piece != Piece::Joker) return {};
  const int highest = std::ranges::max(sight.spots, {}, [](const Spot& spot) {
                        return spot.piece == Piece::Skull ? spot.index : 0;
                      }).index;
  for (int colour = pivot.index + 1; colour <= highest; ++colour)
    if (Lines lines = linesOf(colour); lines.match()) return lines;
  return {};
}

/// Covers and glass stay in their cells.
void exchange(Sight& sight, Swap swap) {
  Spot &a = *sight.find(swap.from), &b = *sight.find(swap.to);
  std::swap(a.piece, b.piece);
  std::swap(a.index, b.index);
  std::swap(a.pidx, b.pidx);
  std::swap(a.countdown, b.countdown);
}

/// Plays one swap out on a copy of what is in sight.
class Rehearsal {
 public:
  explicit Rehearsal(Sight sight) : sight(std::move(sight)) {}

  Outcome play(Swap swap) {
    exchange(sight, swap);
    Spot &swiped = *sight.find(swap.to), &other = *sight.find(swap.from);
    if (isSpecial(swiped) && isSpecial(other)) {
      outcome.combines = true;
      combine(swiped, other);
    } else {
      // Both sets of lines are found before either is matched, since clearing the first run could
      // leave gaps in the second.
      const Lines first = linesThrough(sight, swap.to), second = linesThrough(sight, swap.from);
      const bool vertical = swap.from.col == swap.to.col;
      match(swiped, first, vertical);
      match(other, second, vertical);
    }
    return std::move(outcome);
  }

 private:
  bool onGrid() const { return sight.board == BoardKind::Grid; }

  // Sizes leave out the pivot. Four in one line, a run of five, earns Flame; two on each axis earn
  // Diagonal; three in one line alone earn Row or Column. With three in the row and none in the
  // column after a vertical swipe, the grid board gives Column and the other board Row.
  Power rewardFor(const Lines& lines, bool swipedVertically) const {
    const std::size_t longest = std::max(lines.row.size(), lines.column.size());
    if (longest >= 4) return Power::Flame;
    if (lines.row.size() + lines.column.size() >= 4) return Power::Diagonal;
    if (longest < 3) return Power::None;
    return (onGrid() ? swipedVertically : lines.column.size() == longest) ? Power::Column : Power::Row;
  }

  void match(Spot& pivot, const Lines& lines, bool swipedVertically) {
    if (!lines.match()) return;
    const Power reward = isSpecial(pivot) ? Power::None : rewardFor(lines, swipedVertically);
    if (reward == Power::None) {
      hit(pivot.cell);
    } else {
      outcome.born.emplace_back(pivot).pidx = reward;
      clear(pivot);
    }
    // A lone tile on the other axis belongs to no run and is not hit here.
    for (const std::vector<Cell>* line : {&lines.row, &lines.column})
      if (line->size() >= shortestRun)
        for (const Cell cell : *line) hit(cell);
  }

  void combine(Spot& swipedSpot, Spot& otherSpot) {
    // Copies, because clear() turns both spots into gaps while their pieces are still needed
    // below. Clearing them before anything fires also keeps the fire from setting them off a
    // second time.
    const Spot swiped = swipedSpot, other = otherSpot;
    clear(swipedSpot);
    clear(otherSpot);
    const Spot& centre = onGrid() ? other : swiped;
    // Rests on the order in which Power is declared, as do the comparisons with Column below. On a
    // tie the swiped tile counts as the weaker.
    const Spot& weaker = swiped.pidx <= other.pidx ? swiped : other;
    const Spot& stronger = swiped.pidx <= other.pidx ? other : swiped;

    if (weaker.piece == Piece::Joker) {
      fire(weaker.cell, sides);
      stronger.piece == Piece::Joker ? fire(stronger.cell, sides) : setOff(stronger);
    } else if (stronger.pidx <= Power::Column) {
      fire(swiped.cell, sides);
      if (onGrid()) fire(other.cell, sides);
    } else if (weaker.pidx == Power::Flame && onGrid()) {
      for (const Spot* flame : {&swiped, &other}) hitColour(flame->index, Power::None);
    } else if (weaker.pidx == Power::Flame) {
      fireThree(other.cell, star, across);
    } else if (stronger.pidx == Power::Flame) {
      // On the tile-map board the plain, free skulls of that colour take on the weaker tile's
      // power before they are hit.
      hitColour(weaker.index, onGrid() ? Power::None : weaker.pidx);
    } else if (weaker.pidx == Power::Diagonal) {
      fire(swiped.cell, star);
      if (onGrid()) fire(other.cell, star);
    } else {
      weaker.pidx == Power::Row ? fireThree(centre.cell, across, along) : fireThree(centre.cell, along, across);
    }
  }

  void fire(Cell from, Ways ways, int range = fullRange) {
    for (const Way way : ways) {
      Cell cell = from + way;
      // The fire flies on over gaps and jokers, and ends only at its range or at a cell that is
      // not in sight.
      for (int flown = 0; flown < range && sight.find(cell); ++flown, cell = cell + way)
        if (sight.find(cell)->piece != Piece::Joker) hit(cell);
      for (HangingSkull& skull : sight.hanging) {
        if (skull.chains == 0 || !reaches(*sight.find(from), way, skull)) continue;
        --skull.chains;
        ++outcome.hangingHits;
      }
    }
  }

  /// From the cell and from its two neighbours.
  void fireThree(Cell from, Ways ways, Ways neighbours) {
    fire(from, ways);
    for (const Way side : neighbours) {
      if (!sight.find(from + side)) continue;
      hit(from + side);
      fire(from + side, ways);
    }
  }

  void hitColour(int colour, Power handedOut) {
    // A hit can clear spots further on in this loop. The iteration stands that, because spots
    // change in place and none is added or removed; those cleared meanwhile fail the Skull test.
    for (Spot& spot : sight.spots) {
      if (spot.piece != Piece::Skull || spot.index != colour || (onGrid() && !spot.free)) continue;
      if (spot.free && spot.pidx == Power::None) spot.pidx = handedOut;
      hit(spot.cell);
    }
  }

  void setOff(const Spot& special) {
    if (special.piece == Piece::Joker)
      fire(special.cell, star, 1);
    else if (special.pidx == Power::Flame && !onGrid())
      hitColour(special.index, Power::None);
    else
      fire(special.cell, waysOf(special.pidx, sight.board));
  }

  // One hit takes one thing: a layer, then a chain, then a pane of glass, then the tile. Two
  // layers and one chain make it four hits to clear. The cell must be in sight.
  void hit(Cell cell) {
    Spot& spot = *sight.find(cell);
    if (spot.piece != Piece::Skull && spot.piece != Piece::Joker && spot.piece != Piece::Crossbones) return;
    if (spot.layers > 0) return peel(spot);
    if (spot.chains > 0) return breakChain(spot);
    if (std::exchange(spot.glassCover, false) || std::exchange(spot.bottomGlass, false))
      return outcome.shattered.push_back(spot);
    // setOff() reads the piece, which clear() overwrites. The tile becomes a gap before it fires,
    // so fire that comes back finds nothing to hit and the recursion ends.
    const Spot leaving = spot;
    clear(spot);
    setOff(leaving);
  }

  void peel(Spot& spot) {
    outcome.peeled.push_back(spot);
    --spot.layers;
  }

  void breakChain(Spot& spot) {
    outcome.unchained.push_back(spot);
    --spot.chains;
  }

  void clear(Spot& spot) {
    if (spot.piece == Piece::Gap) return;
    outcome.cleared.push_back(spot);
    // Only a skull's clearing breaks a chain elsewhere and is felt next door; other pieces stop
    // here.
    if (std::exchange(spot.piece, Piece::Gap) != Piece::Skull) return;
    const auto bareChain = std::ranges::find_if(sight.spots, [&spot](const Spot& chained) {
      return chained.index == spot.index && chained.chains > 0 && chained.layers == 0;
    });
    if (bareChain != sight.spots.end()) breakChain(*bareChain);
    for (const Way side : sides)
      if (Spot* neighbour = sight.find(spot.cell + side)) feelClearing(*neighbour);
  }

  void feelClearing(Spot& neighbour) {
    if (std::exchange(neighbour.molten, false)) outcome.cooled.push_back(neighbour);
    if (neighbour.piece == Piece::Crossbones) hit(neighbour.cell);
    if (neighbour.piece == Piece::FlameBlocker) clear(neighbour);
    if (!onGrid() && neighbour.layers > 0) peel(neighbour);
  }

  Sight sight;
  Outcome outcome;
};

bool isUseful(Sight& sight, Swap swap) {
  const Spot *from = sight.find(swap.from), *to = sight.find(swap.to);
  if (!to || !from->free || !to->free) return false;
  if (isSpecial(*from) && isSpecial(*to)) return true;
  if (from->index == to->index) return false;
  // The swap is made in the caller's sight, and a second exchange() puts it back before the answer
  // is given.
  exchange(sight, swap);
  const bool matches = linesThrough(sight, swap.from).match() || linesThrough(sight, swap.to).match();
  exchange(sight, swap);
  return matches;
}

}  // namespace

std::vector<Swap> usefulSwaps(const Sight& sight) {
  Sight trial = sight;
  std::vector<Swap> swaps;
  for (const Spot& spot : sight.spots) {
    // Looking only right and down meets each pair of neighbours once. Both directions are then
    // listed, since the direction can change the reward and where a combination fires.
    for (const Way way : {across.back(), along.back()}) {
      const Cell next = spot.cell + way;
      if (isUseful(trial, {spot.cell, next})) swaps.insert(swaps.end(), {{spot.cell, next}, {next, spot.cell}});
    }
  }
  return swaps;
}

std::vector<Swap> blindSwaps(const Sight& sight) {
  const auto mightMatchAt = [&sight](Cell cell) {
    return std::ranges::any_of(sight.spots, [cell](const Spot& spot) {
      const int rows = std::abs(spot.cell.row - cell.row), cols = std::abs(spot.cell.col - cell.col);
      // A run of three reaches two cells at most from where a tile lands, in a straight line. From
      // (3,3) a hidden tile at (3,5) counts, while one at (4,4) gives 1 * 1 and does not.
      return spot.free && spot.piece == Piece::Nothing && rows * cols == 0 && rows + cols <= 2;
    });
  };
  std::vector<Swap> swaps;
  for (const Spot& spot : sight.spots) {
    for (const Way way : {across.back(), along.back()}) {
      const Spot* next = sight.find(spot.cell + way);
      if (next && spot.free && next->free && (mightMatchAt(spot.cell) || mightMatchAt(next->cell)))
        swaps.push_back({spot.cell, next->cell});
    }
  }
  return swaps;
}

Outcome foresee(const Sight& sight, Swap swap) { return Rehearsal(sight).play(swap); }

int hangingSkullsInRange(const Sight& sight, const Spot& skull) {
  int count = 0;
  for (const Way way : waysOf(skull.pidx, sight.board))
    for (const HangingSkull& hanging : sight.hanging) count += reaches(skull, way, hanging);
  return count;
}

}  // namespace ossivar::playtest
