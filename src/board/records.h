// The records that the grid board's rules and its view share: tiles, cells and the array of cells. Row i counts from 1
// at the top and column j from 1 at the left. Row 1 only feeds the board; play starts in row 2.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scope.h"
#include "interface/figures.h"
#include "levels/grid_template.h"

namespace ossivar::board {

/// Tile index codes. A colour's code is the position of its sheet in the level's list.
namespace code {
inline constexpr int random = 0;  ///< Decided when the tile is drawn.
inline constexpr int joker = 1;
inline constexpr int firstColour = 2;
inline constexpr int crossbones = 999;
inline constexpr int hole = -2;
inline constexpr int empty = -3;
inline constexpr int lava = -4;
inline constexpr int wall = -8;
}  // namespace code

enum class Power { None = 0, Horizontal = 1, Vertical = 2, Diagonal = 3, Flame = 4 };

/// What happens when a tile is removed.
enum class RemovalAction {
  None = 0,
  LeaveHorizontal = 1,  ///< This and the next three leave a power skull in the cell.
  LeaveVertical = 2,
  LeaveDiagonal = 3,
  LeaveFlame = 4,
  FireRow = 5,
  FireColumn = 6,
  FireDiagonals = 7,
  FireStar = 8,
  FireCross = 9,
  FireThreeRows = 10,
  FireThreeColumns = 11,
  ClonePower = 12,
  CloneFlame = 13,
  BlastAround = 14,  ///< This and the next two are a joker's.
  BlastLinesWithPower = 15,
  BlastLinesWithJoker = 16,
};

/// What a skull with that power does when it is removed.
constexpr RemovalAction actionOf(Power power) {
  using enum RemovalAction;
  return std::array{None, FireRow, FireColumn, FireDiagonals, FireStar}.at(static_cast<size_t>(power));
}

/// The power of the skull that such a removal leaves in its cell, if it leaves one.
constexpr Power powerLeftBy(RemovalAction action) {
  return action <= RemovalAction::LeaveFlame ? static_cast<Power>(action) : Power::None;
}

/// The eight ways from a cell to a neighbour.
enum class Heading { L = 1, R, U, D, UL, UR, DR, DL };

/// The next cell that way, on the board or not.
constexpr Cell operator+(Cell cell, Heading heading) {
  constexpr std::array<Cell, 8> steps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
  const Cell step = steps.at(static_cast<size_t>(heading) - 1);
  return {cell.row + step.row, cell.col + step.col};
}

constexpr Heading headingOf(Direction direction) {
  return std::array{Heading::U, Heading::R, Heading::D, Heading::L}.at(static_cast<size_t>(direction));
}

constexpr bool isVertical(Heading heading) { return heading == Heading::U || heading == Heading::D; }

/// A skull, or whatever stands in a cell that has none.
struct TileRecord {
  Cell cell() const { return {i, j}; }
  void setCell(Cell cell) { i = cell.row, j = cell.col; }
  bool isPowered() const { return pidx != Power::None; }
  /// A swap, a flight or its own removal has hold of it, and of its cell.
  bool isBusy() const { return isMoving || swapping || !removeCompleted; }

  int i = 1, j = 1;  ///< Its row and column; already the new ones while it moves.
  int i2 = 1;        ///< The row it is drawn in until it has landed; 0 and below for a tile that is entering.

  int index = code::empty;                      ///< Its tile index code.
  int matchedidx = code::empty;                 ///< The colour it stands for now; only a joker's ever differs.
  std::vector<int> matches;                     ///< The colours it can stand for.
  Power pidx = Power::None;                     ///< Its power.
  RemovalAction RAction = RemovalAction::None;  ///< What its removal sets off.
  int points = 0;                               ///< What its removal scored.

  bool occupied = true;         ///< It is a piece in play. Play consults the cell's flag, which starts as this one.
  bool isBlocked = false;       ///< It starts blocked. Play consults the cell's flag, which starts as this one.
  bool touchenabled = true;     ///< It takes a swipe.
  bool inTouch = false;         ///< A finger holds it.
  bool isMoving = false;        ///< A mover has it.
  bool swapping = false;        ///< It is part of a swap or a shuffle, from the start to the very end.
  bool matched = false;         ///< It is claimed for removal.
  bool removeCompleted = true;  ///< False while its removal runs.

  std::optional<Heading> sdir;  ///< The way it went in its last swap.
  std::optional<Heading> slid;  ///< The way it has been sliding along its row since the last removal.
  std::vector<Cell> path;       ///< Where it is about to fall.

  bool isChained = false;
  int chainCnt = 0;           ///< Chains left.
  bool isWild = false;        ///< It is a joker that has not exploded.
  bool triggerWild = false;   ///< The joker waits to explode.
  bool inLava = false;        ///< It is lava, or covered by it.
  bool lavaClearing = false;  ///< Its lava is shrinking away.
  int countdown = 0;          ///< A crossbones' settled turns left; one with 0 never blasts.
  bool FirstMove = true;      ///< A crossbones sits out the turn it came in.

  Group dspgrp;                               ///< Holds all its art, centred on its cell.
  Sprite tileimage;                           ///< The skull, or a wall's edge piece.
  Sprite lavaimage;                           ///< The lava over it.
  CountFigure chaincnttxt;                    ///< Its chains or its countdown, over the shadow `chaincnttxts`.
  std::optional<std::string> pwrEmitterName;  ///< The effect that is its power's aura.
  std::optional<std::string> LVEmitterName;   ///< A lava effect; this board starts none.
  Task listener;                              ///< Its swipe listener.
  Task slideBack;                             ///< Its return to its cell after a touch that swapped nothing.
};

/// Callbacks keep a tile after it has left its cell.
using TilePtr = std::shared_ptr<TileRecord>;

enum class BlockerType { SteelRivets = 1, PortalWindow = 2, MetalCell = 3, WoodCrest = 4 };

struct BlockerLayer {
  int i = 1, j = 1;  ///< Its row and column.
  BlockerType type = BlockerType::SteelRivets;
  Group dspgrp = {};  ///< Swallows the touches on its cell.
  Sprite image = {};
};

struct CellRecord {
  /// It holds a tile that nothing keeps in place or has a claim on.
  bool isFree() const { return occupied && !isBlocked && !T->matched && !T->isBusy() && !T->inLava; }
  /// A tile may fall into it.
  bool isOpen() const { return !occupied && !isBlocked && !T->matched && !T->isBusy(); }

  TilePtr T;                 ///< Its tile. An empty cell holds a record with the code `empty`.
  bool occupied = false;     ///< From the start of a fall towards it until its tile starts to leave.
  bool isBlocked = false;    ///< It takes part in no swap, fall, match or refill.
  bool cellactive = false;   ///< The template put a tile in it.
  bool chkforMatch = false;  ///< A tile has arrived and is still to be checked for a match.

  /// The neighbours that it refills from. The three below it are kept, but no rule reads them.
  bool top = false, topLeft = false, topRight = false, left = false, right = false;
  bool bottom = false, bottomLeft = false, bottomRight = false;

  bool isCovered = false;            ///< A steel cover lies under its tile.
  Sprite cellCover;                  ///< That cover's picture.
  std::vector<BlockerLayer> Blocks;  ///< Its blocker layers, bottom first.
  std::vector<Group> wildWM;         ///< Its joker watermarks, oldest first.
};

class CellArray {
 public:
  CellArray() = default;
  CellArray(int rows, int cols) : rows(rows), cols(cols), records(rows * cols) {}

  bool contains(Cell cell) const { return cell.row >= 1 && cell.row <= rows && cell.col >= 1 && cell.col <= cols; }
  /// A cell off the board is a fault.
  CellRecord& operator[](Cell cell) { return records[placeOf(cell)]; }
  const CellRecord& operator[](Cell cell) const { return records[placeOf(cell)]; }

  /// The cells from that row on, each row from left to right.
  std::vector<Cell> topDown(int firstRow) const;
  std::vector<Cell> bottomUp(int firstRow) const;

  auto begin() { return records.begin(); }
  auto end() { return records.end(); }
  auto begin() const { return records.begin(); }
  auto end() const { return records.end(); }

 private:
  size_t placeOf(Cell cell) const;

  int rows = 0, cols = 0;
  std::vector<CellRecord> records;
};

/// A power skull's shot. It has no picture: the view scatters sparkles where it flies.
struct Fireball {
  static constexpr int maxindex = 12;  ///< The most steps it takes.

  double x = 0, y = 0;       ///< Where it is, in board coordinates.
  Heading dir = Heading::L;  ///< The way it flies.
  int diri = 1;              ///< The number of `dir`.
  int i = 1, j = 1;          ///< The cell it is at or flying to, on the board or not.
  int index = 0;             ///< Steps taken.
  bool isMoving = false;     ///< The view is flying it to that cell.
  bool ds = true;            ///< As given to `create`; it has no effect.
  Task poll = {};            ///< Waits for the end of a step.

  std::optional<std::string> fbParticle = {};  ///< The effect that `createFB` gave it.
  Group emtrHandle = {};                       ///< That effect's emitter.
};

/// A flickering disc of light that flies over the board.
struct Disc {
  double x = 0, y = 0;    ///< Where its next flight starts, in board coordinates.
  double dx = 0, dy = 0;  ///< Where that flight ends.
  int i = 1, j = 1;       ///< A cloner's origin; the cell a blast ball is at or flying to.
  bool isMoving = false;
  Group dspgrp = {};     ///< Holds the disc.
  Shape tileimage = {};  ///< The disc.
};

/// Carries a power to a plain tile.
struct ClonerRecord : Disc {
  int di = 1, dj = 1;        ///< The target cell.
  int idx = 0;               ///< The colour being cloned.
  Power pidx = Power::None;  ///< The power it gives.
  TilePtr target;            ///< The tile that stood there when it left.
};

/// Thrown by an exploding joker or crossbones.
struct BlastBall : Disc {
  int ndx = 0;  ///< Steps taken.
};

}  // namespace ossivar::board
