/*
 * Numbers a board of four rows and three columns down its columns, then checks that cells just
 * outside it throw a Fault.
 */
#include "tilemap/grid.h"

#include <gtest/gtest.h>

#include "engine/fault.h"

namespace ossivar::tilemap {
namespace {

TEST(Grid, ACellOffTheBoardIsAFaultAndNotItsNeighbourInTheFlatOrder) {
  const GridShape shape({}, 4, 3);
  Grid<int> values(shape);
  int number = 0;
  // Column 1 gets 1 to 4 and column 2 gets 5 to 8, so row 4 of column 2 holds 8.
  for (const Cell cell : shape.columnsDown) values[cell] = ++number;
  EXPECT_EQ(values[(Cell{4, 2})], 8);

  // Counted on in that order, row 5 of column 1 would be row 1 of column 2, a real cell with the
  // value 5.
  for (const Cell off : {Cell{0, 2}, Cell{5, 1}, Cell{0, 1}, Cell{5, 3}, Cell{2, 0}, Cell{2, 4}})
    EXPECT_THROW(values[off], Fault) << "row " << off.row << ", column " << off.col;
}

}  // namespace
}  // namespace ossivar::tilemap
