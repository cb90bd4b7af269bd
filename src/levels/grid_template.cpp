/*
 * Turns a level's text picture into a checked `GridTemplate`, or throws a `Fault` that names the
 * row and column. `readTemplate` splits the picture into lines and tokens and gives each token to
 * its own `TokenReader`, which starts from a tile code or a copy of a table entry and lets each
 * mark change that cell. A cell is checked only when its whole token is read, since whether a mark
 * is allowed depends on the base and the board. The fittings are checked last, because they need
 * the finished rows to tell whether a place is on the board.
 */
#include "levels/grid_template.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/fault.h"

namespace ossivar {
namespace {

// The message in `TokenReader::check` spells out this 10, so the two change together.
constexpr int highestChainedCode = 10;
// The message in `checkFittings` spells out "1 to 7", so it must follow a change here.
constexpr int mostHangingChains = 7;
// The table's tile-map `o` writes the same -2 as a plain number; if the two differ, knockers over
// such cells are no longer refused.
constexpr int startsEmpty = -2;  ///< The tile-map board's `ndx` for a cell that starts without a skull.

// What a token's first letter stands for before any mark changes it.
struct Base {
  char letter;
  // Empty when the letter means the same on both boards.
  std::optional<BoardKind> onlyOn;
  TemplateCell cell;
};

// `v`, `o` and `L` each have two entries, told apart by their board. The search takes the first
// match, so a letter may appear only once for a given board. An entry without `.tc` refills from
// nowhere until its token adds links.
const std::vector<Base>& bases() {
  using enum BoardKind;
  static const std::vector<Base> table = {
      {'.', {}, {.t = 0, .tc = "t"}},
      {'_', {}, {.t = -2}},
      {'v', Grid, {.t = -3, .tc = "t"}},
      {'o', Grid, {.t = -3}},
      {'J', Grid, {.t = 1, .tc = "t"}},
      {'X', Grid, {.t = 999, .tc = "t"}},
      {'L', Grid, {.t = -4, .tc = "t"}},
      {'#', Grid, {.t = -8}},
      {'v', TileMap, {.t = -1, .tc = "t"}},
      {'o', TileMap, {.t = 0, .ndx = -2, .tc = "t"}},
      {'S', TileMap, {.t = 0, .sp = true}},
      {'W', TileMap, {.t = -2, .sp = true}},
      {'F', TileMap, {.t = 0, .ndx = -1, .pndx = 10, .tc = "t"}},
      {'L', TileMap, {.t = 0, .tc = "t", .lv = true}},
      {'C', TileMap, {.t = 0, .tc = "t", .cd = true}},
      {'G', TileMap, {.t = -2, .gh = true}},
  };
  return table;
}

// Never returns, so callers use it as a guard and carry on without an else.
[[noreturn]] void refuse(Cell place, std::string_view problem) {
  throw Fault(fmt::format("bad template at row {}, column {}: {}", place.row, place.col, problem));
}

// Reads one token from left to right. `rest` shrinks as characters are taken, while `token` stays
// whole for the messages. Both are views, so the reader must not outlive the string it was given.
class TokenReader {
 public:
  TokenReader(BoardKind board, std::string_view token, Cell place)
      : board(board), token(token), rest(token), place(place) {}

  TemplateCell read() {
    // The base comes first because it assigns the whole cell and would wipe out any mark read
    // before it.
    readBase();
    while (!rest.empty()) readMark(takeLetter());
    // On the tile-map board the chain is the lowest blocker layer.
    if (board == BoardKind::TileMap && cell.c && !cell.m) cell.m = 1;
    // Runs after the default layer is set, so `.c2` is checked with `m` at 1, while `.c3m2` keeps
    // its 2 and `.c2g` its 0.
    check();
    return cell;
  }

 private:
  // The problem text ends just before the quoted token, as in "no such power in '4p12'", so new
  // messages should be worded to fit.
  void require(bool condition, std::string_view problem = "unknown token") const {
    if (!condition) refuse(place, fmt::format("{} '{}'", problem, token));
  }

  char takeLetter() {
    require(!rest.empty());
    const char letter = rest.front();
    rest.remove_prefix(1);
    return letter;
  }

  // Leaves the stop character in `rest` for the caller to take. If none is found, all that is left
  // is taken.
  std::string_view takeUntil(std::string_view stops) {
    const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
    rest.remove_prefix(taken.size());
    return taken;
  }

  // `from_chars` stops at the first character that is not part of the number, so `3c2` gives 3 and
  // leaves `c2`. It accepts a minus sign, which `[t=-4]` needs, so ranges are left to `check`. No
  // digits, or a number too big for an int, refuses the token.
  int takeNumber() {
    int number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    require(error == std::errc());
    rest.remove_prefix(end - rest.data());
    return number;
  }

  void readBase() {
    // A code may have several digits, but a leading 0 falls through to the table and is refused
    // there.
    if (rest.front() >= '1' && rest.front() <= '9') {
      cell = {.t = 0, .ndx = takeNumber(), .tc = "t"};
      return;
    }
    const char letter = takeLetter();
    const auto base = std::ranges::find_if(
        bases(), [&](const Base& known) { return known.letter == letter && known.onlyOn.value_or(board) == board; });
    // Also catches a letter that exists only on the other board, such as `J` on a tile-map board.
    require(base != bases().end());
    cell = base->cell;
  }

  void readMark(char mark) {
    require(board == BoardKind::TileMap || (mark != 'g' && mark != 'u'));
    // Marks that write the same field replace one another: `4-|` ends as a column power.
    switch (mark) {
      case '-': cell.pndx = 1; break;
      case '|': cell.pndx = 2; break;
      case 'x': cell.pndx = 3; break;
      case '*': cell.pndx = 4; break;
      case 'p': cell.pndx = takeNumber(); break;
      case '=': cell.b = true; break;
      case 'c': cell.c = takeNumber(); break;
      case 'm': cell.m = takeNumber(); break;
      // An `m` of 0 is a layer and differs from an unset `m`. It shares the field with the `m`
      // mark, so a cell has one or the other.
      case 'g': cell.m = 0; break;
      case 'u': cell.g = 2; break;
      case ':': cell.tc = takeUntil(""); break;
      case '[': readKeys(); break;
      default: require(false);
    }
  }

  // For `[t=-4,tco=b]` the first round takes `t`, the equals sign and -4, and the comma starts a
  // second round; the bracket after `b` ends the loop. A key with no equals sign uses up the rest
  // of the token, and `takeLetter` then refuses it.
  void readKeys() {
    char separator = ',';
    while (separator == ',') {
      const std::string_view key = takeUntil("=");
      takeLetter();
      if (key == "t")
        cell.t = takeNumber();
      else if (key == "ndx")
        cell.ndx = takeNumber();
      else if (key == "tco")
        cell.tco = takeUntil(",]");
      else
        require(false);
      separator = takeLetter();
    }
    require(separator == ']');
  }

  void check() const {
    const bool grid = board == BoardKind::Grid;
    const int type = cell.t.value_or(0);
    // The grid board keeps special tiles in `t` and plain codes in `ndx`: `J` gives 1, `X` gives
    // 999 and `4` has a `t` of 0, so it gives 4. That lets a joker be chained but not crossbones.
    const int code = grid && type != 0 ? type : cell.ndx;
    // Lava sources and crystal skulls have cell type 0 on the tile-map board, so they must be
    // ruled out by their flags.
    const bool holdsTile = grid ? code >= 0 : (type == 0 || type == -3) && !cell.lv && !cell.cd;
    require(cell.tc.find_first_not_of(grid ? "tlrabcd" : "tlrb") == std::string::npos, "unknown refill link in");
    require(cell.pndx >= 0 && cell.pndx <= (grid ? 4 : 10), "no such power in");
    require(!cell.m || (*cell.m >= (grid ? 1 : 0) && *cell.m <= (grid ? 4 : 5)), "no such layer in");
    require(!cell.c || *cell.c >= 1, "too few chains in");
    require(!cell.c || code <= highestChainedCode, "a chained code above 10 in");
    require(holdsTile || !(cell.b || cell.c || cell.m || cell.g), "a cover on a cell that holds no tile in");
  }

  BoardKind board;
  std::string_view token, rest;
  Cell place;
  TemplateCell cell;
};

// A grid layout passes only if it has no fittings at all.
void checkFittings(const GridTemplate& layout) {
  const auto requireOnBoard = [&](Cell cell, std::string_view what) {
    if (layout.board != BoardKind::TileMap) refuse(cell, fmt::format("the grid board has no {}", what));
    if (!layout.contains(cell)) refuse(cell, fmt::format("a {} off the board", what));
  };
  for (const CastleKnocker& knocker : layout.CK) {
    for (const Cell cell : knocker.T) {
      // Must come before the `at` calls below, which would otherwise throw a plain range error
      // with no place in it.
      requireOnBoard(cell, "castle knocker");
      // A knocker keeps its cells as they are, and these are meant to change: a spawner's cell gives up its skull to
      // each new one, and a cell that starts empty takes its first skull from a neighbour.
      if (layout.at(cell).sp) refuse(cell, "a castle knocker over a spawner");
      if (layout.at(cell).ndx == startsEmpty) refuse(cell, "a castle knocker over a cell that starts empty");
    }
  }
  // Only the column matters here; row 1 merely completes the cell for the bounds check and the
  // message.
  for (const int column : layout.HS) requireOnBoard({1, column}, "hanging skull");
  for (const MultiChainSkull& skull : layout.HSC) {
    requireOnBoard({1, skull.column}, "multi-chain skull");
    if (skull.chains < 1 || skull.chains > mostHangingChains) refuse({1, skull.column}, "a skull has 1 to 7 chains");
  }
}

}  // namespace

// Corner {8, 2} gives {8, 2}, {8, 3}, {9, 2} and {9, 3}. Nothing is checked against a board until
// `readTemplate` has the layout.
CastleKnocker CastleKnocker::over(Cell corner, int hits) {
  const auto [row, col] = corner;
  return {{corner, {row, col + 1}, {row + 1, col}, {row + 1, col + 1}}, hits};
}

GridTemplate readTemplate(BoardKind board, std::string_view picture, Fittings fittings) {
  GridTemplate layout{std::move(fittings), board, {}};
  std::istringstream lines{std::string(picture)};
  for (std::string line; std::getline(lines, line);) {
    std::vector<TemplateCell> row;
    // Gives the place of the next token, worked out anew at each call from the rows finished and
    // the cells read so far.
    const auto nextPlace = [&] { return Cell{layout.rows() + 1, static_cast<int>(row.size()) + 1}; };
    std::istringstream tokens(line);
    for (std::string token; tokens >> token;) {
      // The first row sets the width. Until it is stored `cols()` is 0, so without the test on
      // `rows()` its first token would be refused.
      if (layout.rows() > 0 && nextPlace().col > layout.cols()) refuse(nextPlace(), "the row is longer than the first");
      row.push_back(TokenReader(board, token, nextPlace()).read());
    }
    // Blank lines are not counted as rows, so a raw string may open with a line break.
    if (row.empty()) continue;
    // With 8 tokens in a layout 9 wide the next place is column 9, the first missing cell; with
    // all 9 it is column 10 and the row passes.
    if (nextPlace().col <= layout.cols()) refuse(nextPlace(), "the row is shorter than the first");
    layout.T.push_back(std::move(row));
  }
  // Row 1 only feeds the board, so a template needs at least one more.
  if (layout.rows() < 2) refuse({layout.rows() + 1, 1}, "there is no row to play on");
  checkFittings(layout);
  return layout;
}

}  // namespace ossivar
