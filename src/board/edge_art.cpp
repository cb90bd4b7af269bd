// Chooses each wall's picture from what lies on its four sides.
#include <algorithm>

#include "board/GUICls.h"
#include "board/gridCls.h"

namespace ossivar::board {
namespace {

/// What a rule asks of one neighbour. The outer line is the board's first and last row and column.
enum class Side {
  A,  ///< Active.
  O,  ///< Open: active, or on the outer line.
  S,  ///< Shut: inactive, and not on the outer line.
  I,  ///< Inactive.
  N,  ///< Inactive, or on the outer line.
};

struct EdgeRule {
  std::array<Side, 4> sides;  ///< In the order of `ruleHeadings`.
  EdgePiece piece;
};

constexpr std::array ruleHeadings{Heading::L, Heading::R, Heading::U, Heading::D};

using enum Side;

/// The first that holds gives the piece.
constexpr std::array<EdgeRule, 16> edgeRules{{
    {{O, O, S, O}, EdgePiece::BottomTip},
    {{O, O, O, N}, EdgePiece::TopTip},
    {{O, S, S, O}, EdgePiece::BottomLeft},
    {{S, O, S, O}, EdgePiece::BottomRight},
    {{S, O, O, O}, EdgePiece::RightTip},
    {{O, S, O, O}, EdgePiece::LeftTip},
    {{O, O, O, A}, EdgePiece::Middle2},
    {{O, I, O, I}, EdgePiece::UpLeft},
    {{I, O, O, I}, EdgePiece::UpRight},
    {{S, S, S, S}, EdgePiece::Middle},
    {{N, N, O, I}, EdgePiece::Top},
    {{S, S, S, O}, EdgePiece::Bottom},
    {{O, O, I, I}, EdgePiece::LeftRight},
    {{I, I, O, O}, EdgePiece::TopBottom},
    {{O, S, S, S}, EdgePiece::Left},
    {{I, O, S, S}, EdgePiece::Right},
}};

bool holds(Side side, bool active, bool outer) {
  switch (side) {
    case A: return active;
    case O: return active || outer;
    case S: return !active && !outer;
    case I: return !active;
    case N: return !active || outer;
  }
  return false;
}

}  // namespace

void gridCls::addEdgeArt() {
  const auto isOuter = [this](Cell cell) {
    return cell.row == 1 || cell.row == numrows || cell.col == 1 || cell.col == numcols;
  };
  for (const Cell cell : grid.topDown(firstmaprow)) {
    if (isOuter(cell) || grid[cell].T->index != code::wall) continue;
    const auto* rule = std::ranges::find_if(edgeRules, [&](const EdgeRule& candidate) {
      return std::ranges::equal(candidate.sides, ruleHeadings, [&](Side side, Heading heading) {
        return holds(side, grid[cell + heading].cellactive, isOuter(cell + heading));
      });
    });
    if (rule != edgeRules.end()) GUI->addBG(*grid[cell].T, rule->piece);
  }
}

}  // namespace ossivar::board
