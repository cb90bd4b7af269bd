// The shape of a tile-map board: which cells it has, the orders in which they are walked, and where they lie. Cells
// count from 1 at the top left. Positions are content units from the centre of the first cell.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/touch.h"
#include "levels/grid_template.h"

namespace ossivar::tilemap {

inline constexpr int firstmaprow = 2;  ///< The first row that is played on; the one above it only feeds the board.

/// The way from one cell to another.
struct Step {
  static const Step left, right, up, down;
  static Step towards(Direction direction);

  constexpr Step operator*(int times) const { return {cols * times, rows * times}; }
  constexpr Step operator-() const { return *this * -1; }

  int cols = 0, rows = 0;
};

inline constexpr Step Step::left{-1, 0}, Step::right{1, 0}, Step::up{0, -1}, Step::down{0, 1};

inline Step Step::towards(Direction direction) {
  constexpr Step clockwise[] = {up, right, down, left};
  return clockwise[static_cast<int>(direction)];
}

constexpr Cell operator+(Cell cell, Step step) { return {.row = cell.row + step.rows, .col = cell.col + step.cols}; }

/// A letter of a template cell's `tc`, and the side from which it lets the cell pull.
struct Link {
  char letter;
  Step side;
};

/// In the order in which an empty cell tries them.
inline constexpr Link links[] = {{'t', Step::up}, {'b', Step::down}, {'l', Step::left}, {'r', Step::right}};

struct CellMetrics {
  Point position(Cell cell) const {
    return {(cell.col - 1) * (tilewidth + tilespacing), (cell.row - 1) * (tileheight + tilespacing)};
  }
  Size size() const { return {tilewidth, tileheight}; }

  double tilewidth = 100, tileheight = 116;  ///< The size of a cell.
  double tilespacing = 0;                    ///< The gap between cells.
};

struct GridShape : CellMetrics {
  GridShape(const CellMetrics& metrics, int rows, int cols);

  bool contains(Cell cell) const { return cell.row >= 1 && cell.row <= rows && cell.col >= 1 && cell.col <= cols; }
  bool inPlay(Cell cell) const { return contains(cell) && cell.row >= firstmaprow; }
  /// That step from the cell stays on the board, and does not go up into the feeding row.
  bool adjoins(Cell cell, Step step) const { return step.rows < 0 ? inPlay(cell + step) : contains(cell + step); }

  int rows, cols;
  std::vector<Cell> columnsDown;  ///< Every cell: columns from the left, each from the top.
  std::vector<Cell> columnsUp;    ///< Every cell: columns from the left, each from the bottom.
  std::vector<Cell> rowsUp;       ///< Every cell: rows from the bottom, each from the left.
  std::vector<Cell> playCells;    ///< As `columnsDown`, without the feeding row.
};

/// Raises the fault of asking a grid of that size for a cell it does not have.
[[noreturn]] void offTheGrid(Cell cell, int rows, int cols);

/// One value for each cell. Walking it goes column by column, each from the top. A cell off the board is a fault.
template <class Value>
class Grid {
 public:
  explicit Grid(const GridShape& shape) : rows(shape.rows), cols(shape.cols), values(shape.columnsDown.size()) {}

  Value& operator[](Cell cell) { return values[placeOf(cell)]; }
  const Value& operator[](Cell cell) const { return values[placeOf(cell)]; }
  auto begin() const { return values.begin(); }
  auto end() const { return values.end(); }

 private:
  std::size_t placeOf(Cell cell) const {
    // Row 0 of one column is the last row of the column before it, so the flat index alone would not notice.
    if (cell.row < 1 || cell.row > rows || cell.col < 1 || cell.col > cols) offTheGrid(cell, rows, cols);
    return static_cast<std::size_t>((cell.col - 1) * rows + cell.row - 1);
  }

  int rows, cols;
  std::vector<Value> values;
};

}  // namespace ossivar::tilemap
