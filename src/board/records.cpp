/*
 * Lists the cells in the orders in which the rules scan the board, and turns a cell into its place
 * in the row-by-row array of records, refusing cells off the board.
 */
#include "board/records.h"

#include <fmt/core.h>

#include "engine/fault.h"

namespace ossivar::board {

std::vector<Cell> CellArray::topDown(int firstRow) const {
  std::vector<Cell> cells;
  cells.reserve(records.size());
  for (int row = firstRow; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col) cells.push_back({row, col});
  return cells;
}

std::vector<Cell> CellArray::bottomUp(int firstRow) const {
  std::vector<Cell> cells = topDown(firstRow);
  // Mirrors the rows only: with 10 rows and `firstRow` 2, row 2 becomes 10 and row 10 becomes 2.
  for (Cell& cell : cells) cell.row = rows + firstRow - cell.row;
  return cells;
}

size_t CellArray::placeOf(Cell cell) const {
  if (!contains(cell)) throw Fault(fmt::format("the board has no row {}, column {}", cell.row, cell.col));
  return (cell.row - 1) * cols + (cell.col - 1);
}

}  // namespace ossivar::board
