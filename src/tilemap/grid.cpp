/*
 * Fills the orders in which boards are walked and raises the fault for a cell outside a grid.
 */
#include "tilemap/grid.h"

#include <fmt/core.h>

#include "engine/fault.h"

namespace ossivar::tilemap {

void offTheGrid(Cell cell, int rows, int cols) {
  throw Fault(
      fmt::format("a board of {} rows and {} columns has no row {}, column {}", rows, cols, cell.row, cell.col));
}

GridShape::GridShape(const CellMetrics& metrics, int rows, int cols) : CellMetrics(metrics), rows(rows), cols(cols) {
  for (int col = 1; col <= cols; ++col) {
    for (int row = 1; row <= rows; ++row) {
      columnsDown.push_back({row, col});
      // With 9 rows, row 1 gives row 9 and row 9 gives row 1, so one loop fills both directions.
      columnsUp.push_back({rows + 1 - row, col});
      if (row >= firstmaprow) playCells.push_back({row, col});
    }
  }
  for (int row = rows; row >= 1; --row)
    for (int col = 1; col <= cols; ++col) rowsUp.push_back({row, col});
}

}  // namespace ossivar::tilemap
