/*
 * Checks how the text picture of a level becomes cells, and how a bad picture is turned down. One
 * table puts a single token into a small picture and compares the whole cell that is read back;
 * the other expects a Fault whose message names the row, the column and the cause. Both go through
 * readTemplate, where the board kind decides what a token means.
 */
#include "levels/grid_template.h"

#include <gmock/gmock.h>

#include "engine/fault.h"

namespace ossivar {
namespace {

using enum BoardKind;

TEST(GridTemplate, TokensBecomeTheKeysOfTheirBoard) {
  // One letter can differ by board: L gives t = -4 on the grid, but t = 0 with lv set on the tile
  // map.
  const struct {
    BoardKind board;
    std::string token;
    TemplateCell cell;
  } cases[] = {
      {Grid, "3|=", {.t = 0, .ndx = 3, .pndx = 2, .b = true, .tc = "t"}},
      {Grid, "10c2m4:tab", {.t = 0, .ndx = 10, .c = 2, .m = 4, .tc = "tab"}},
      {Grid, ".c1:", {.t = 0, .c = 1}},
      {Grid, "L", {.t = -4, .tc = "t"}},
      {TileMap, "L", {.t = 0, .tc = "t", .lv = true}},
      {TileMap, "W", {.t = -2, .sp = true}},
      {TileMap, ".c3", {.t = 0, .c = 3, .m = 1, .tc = "t"}},
      {TileMap, "2p9gu", {.t = 0, .ndx = 2, .pndx = 9, .m = 0, .tc = "t", .g = 2}},
      {TileMap, ".[t=-3,tco=b]:tl", {.t = -3, .tc = "tl", .tco = "b"}},
  };
  for (const auto& [board, token, cell] : cases) {
    // The first row of the picture is row 1, so the token lands on row 2, column 3. The blank ends
    // must not count as rows.
    const GridTemplate layout = readTemplate(board, "\n  _ v v\n  _ . " + token + "\n  ");
    EXPECT_EQ(layout.at({2, 3}), cell) << token;
  }
}

TEST(GridTemplate, ABadOneIsRefusedWithItsPlace) {
  // Places count from 1. A knocker set over {2, 1} also reaches row 3, which a picture of two rows
  // lacks.
  const struct {
    BoardKind board;
    std::string picture, complaint;
    Fittings fittings = {};
  } cases[] = {
      {Grid, "v v v\n. . .\n. .", "row 3, column 3: the row is shorter"},
      {Grid, "v v\n. . .", "row 2, column 3: the row is longer"},
      {Grid, "v v\n. ?", "row 2, column 2: unknown token '?'"},
      {Grid, "v v\nS .", "row 2, column 1: unknown token"},
      {Grid, "v v\n.c .", "row 2, column 1: unknown token"},
      {TileMap, "v v\n.[t=1 .", "row 2, column 1: unknown token"},
      {Grid, "v v\n. Xc1", "row 2, column 2: a chained code above 10"},
      {Grid, "v v\n#= .", "row 2, column 1: a cover on a cell that holds no tile"},
      {TileMap, "v v\n. .:a", "row 2, column 2: unknown refill link"},
      {TileMap,
       "v v\n. .",
       "row 3, column 1: a castle knocker off the board",
       {.CK = {CastleKnocker::over({2, 1}, 3)}}},
      {TileMap, "v v\n. S", "row 2, column 2: a castle knocker over a spawner", {.CK = {{{{2, 1}, {2, 2}}, 3}}}},
      {TileMap,
       "v v\n. o",
       "row 2, column 2: a castle knocker over a cell that starts empty",
       {.CK = {{{{2, 1}, {2, 2}}, 3}}}},
      {Grid, "v v", "no row to play on"},
  };
  for (const auto& bad : cases)
    EXPECT_THAT([&] { readTemplate(bad.board, bad.picture, bad.fittings); },
                testing::ThrowsMessage<Fault>(testing::HasSubstr(bad.complaint)));
}

}  // namespace
}  // namespace ossivar
