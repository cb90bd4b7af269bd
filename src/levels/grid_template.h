// A board's starting layout. Templates are written as a picture, one token a cell, and read by `readTemplate`:
//
//     _ v v   v   _        Row 1 feeds the board and is not played on. Column 1 is centred on the screen's left
//     _ . .=  3c2 _        edge, so a level is 9 columns wide, with play in columns 2 to 8 and rows 2 to 9.
//     _ . 4-  #   _
//     _ . .   .:a _
//
// A token is a base, then any marks, then its refill links.
//
//   base   .  random skull       3  that tile code      v  feed cell (row 1)     _  hole        L  lava
//   grid board only              J  joker               X  crossbones            #  wall        o  never used
//   tile-map board only          S  spawner             o  starts empty          F  flame blocker
//                                C  crystal skull       G  gear head             W  spawner in a hole, with no skull
//   marks  -  row power          |  column power        x  diagonal power        *  flame power
//          =  steel cover        c2 two chains          m3 layers up to kind 3   p7 power of that kind
//   tile-map board only          g  glass cover         u  glass under the cell
//          [t=-4,tco=b]  sets the cell's keys directly, for the rare kinds
//   links  :tl  the sides that the cell refills from; a lone colon for none. Without it a cell refills from the top,
//          except holes and walls, which let skulls fall through only when given `:t`.
//          t top, l left, r right. Grid board: a top left, b top right, c and d below. Tile-map board: b bottom.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ossivar {

enum class BoardKind { Grid, TileMap };

/// A place on either board. Both count from 1, at the top left.
struct Cell {
  int row = 0, col = 0;
  auto operator<=>(const Cell&) const = default;  // NOLINT(modernize-use-nullptr): it sees the implied 0
};

/// One cell of a template. Each board reads the keys in its own way.
struct TemplateCell {
  std::optional<int> t = {};  ///< Grid board: tile code. Tile-map board: cell type.
  int ndx = 0;                ///< Tile code or colour; 0 is random.
  int pndx = 0;               ///< Power kind; 0 is none.
  bool b = false;             ///< A steel cover lies on the cell.
  std::optional<int> c = {};  ///< Chains on the skull.
  std::optional<int> m = {};  ///< The topmost blocker layer's kind. Tile-map board: 0 is a glass cover.
  std::string tc = {};        ///< Refill links, a letter each.
  std::string tco = {};       ///< "b": pulls from above only while the cell below is refilling.
  int g = 0;                  ///< 2: glass under the cell.
  bool gh = false;            ///< The gear head sits here.
  bool lv = false;            ///< A lava source.
  bool cd = false;            ///< A crystal skull.
  bool sp = false;            ///< A spawner.

  bool links(char letter) const { return tc.find(letter) != std::string::npos; }
  bool operator==(const TemplateCell&) const = default;
};

struct CastleKnocker {
  /// The usual knocker, over the two by two cells whose top left is `corner`.
  static CastleKnocker over(Cell corner, int hits);

  std::vector<Cell> T;  ///< The cells it covers; the first anchors its picture.
  int C = 1;            ///< The hits it takes.
};

struct MultiChainSkull {
  int column = 0;
  int chains = 1;    ///< 1 to 7.
  double force = 0;  ///< A sideways push that sets it swinging, in newtons.
};

/// What a tile-map template holds besides its cells.
struct Fittings {
  std::vector<CastleKnocker> CK = {};     ///< Castle knockers.
  std::vector<int> HS = {};               ///< The columns that have a hanging skull.
  std::vector<MultiChainSkull> HSC = {};  ///< Skulls held by several chains.
};

struct GridTemplate : Fittings {
  int rows() const { return static_cast<int>(T.size()); }
  int cols() const { return T.empty() ? 0 : static_cast<int>(T.front().size()); }
  bool contains(Cell cell) const { return cell.row >= 1 && cell.row <= rows() && cell.col >= 1 && cell.col <= cols(); }
  const TemplateCell& at(Cell cell) const { return T.at(cell.row - 1).at(cell.col - 1); }
  TemplateCell& at(Cell cell) { return T.at(cell.row - 1).at(cell.col - 1); }

  BoardKind board = BoardKind::Grid;
  std::vector<std::vector<TemplateCell>> T;  ///< The rows, top first.
};

/// A bad picture is a fault that gives the row and column.
GridTemplate readTemplate(BoardKind board, std::string_view picture, Fittings fittings = {});

}  // namespace ossivar
