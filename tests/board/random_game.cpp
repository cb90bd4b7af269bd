/*
 * Plays one seeded game and turns the first failed check into the text of its report. The dice
 * draw a picture and rules, PlayedBoard builds the level from them, and a loop mixes swipes, held
 * touches, pauses and rests until the level ends or its time is up. Time spent in pass and
 * comeToRest is checked as it goes by, with a fuller check once the board is idle. A failed check
 * throws Broken, which run catches, skipping whatever was to follow. The board is destroyed before
 * the last checks, which look for things that outlive it.
 */
#include "board/random_game.h"

#include <stdexcept>

#include "board/played_board.h"

namespace ossivar::board {
namespace {

constexpr int rows = 10, cols = 9;

struct Broken : std::runtime_error {
  using runtime_error::runtime_error;
};

void require(bool promise, std::string_view otherwise, Cell cell = {}) {
  if (!promise) throw Broken(fmt::format("{} at {},{}", otherwise, cell.row, cell.col));
}

/// A plain board has only skulls and powers, and no line to start with.
std::string randomToken(Random& dice, Cell cell, bool plain) {
  if (cell.col == 1 || cell.col == cols || cell.row == rows) return !plain && dice.oneIn(2) ? "#" : "_";
  if (cell.row == 1) return !plain && dice.oneIn(5) ? "_" : "v";
  const std::string power = dice.oneIn(7) ? dice.pick(std::array{"-", "|", "x", "*"}) : "";
  // A step right adds 1 and a step down adds 2, or 3 where row / 4 rises, so no two neighbours are
  // alike and no line stands at the start. Row 2 from column 2 on has the offsets 2, 3, 0, 1;
  // column 2 from row 2 down has 2, 0, 3, 1.
  if (plain) return std::to_string(code::firstColour + (cell.row * 2 + cell.col + cell.row / 4) % 4) + power;

  if (dice.oneIn(10)) return dice.pick(std::array{"#", "_", "L", "o", "o:tab", "X", "J", "Jc1", "Jm1"});
  std::string token = "." + power;
  if (dice.oneIn(6)) token += "=";
  if (dice.oneIn(10)) token += fmt::format("c{}", dice.between(1, 3));
  if (dice.oneIn(14)) token += fmt::format("m{}", dice.between(1, 4));
  // Half of these tokens name their own links, and ":tab" is listed twice to be drawn twice as
  // often as the others.
  if (dice.oneIn(2)) token += dice.pick(std::array{":tab", ":tab", ":tlr", ":lr", ":tablr", ":a", ":b", ":"});
  return token;
}

std::string randomPicture(Random& dice, bool plain) {
  std::string picture;
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col) picture += randomToken(dice, {row, col}, plain) + (col < cols ? " " : "\n");
  return picture;
}

Rules randomRules(Random& dice, int seed, bool plain) {
  Rules rules{.seed = seed, .moves = dice.between(2, 12), .colours = dice.between(4, 6)};
  if (plain) return rules;
  rules.jokerseed = dice.pick(std::array{0, 8, 25});
  rules.lavaseed = dice.pick(std::array{0, 1, 3});
  rules.crossbonesseed = dice.pick(std::array{0, 0, 20});
  return rules;
}

class RandomGame {
 public:
  explicit RandomGame(int seed)
      : dice(seed), plain(seed % 4 == 0), game(randomPicture(dice, plain), randomRules(dice, seed, plain)) {}

  GameReport run() {
    try {
      playToTheEnd();
      leave();
    } catch (const Broken& broken) {
      report.broken = broken.what();
    }
    report.frames = game.engine.loop.frames();
    return report;
  }

 private:
  void playToTheEnd() {
    const Duration cutShort = dice.oneIn(3) ? Duration(dice.between(1000, 25000)) : Duration(90s);
    while (isPlaying() && game.engine.now() < cutShort) act();
    if (dice.oneIn(6)) return;  // the scene is left in mid-play

    game.board->endGame();
    if (dice.oneIn(5)) {
      pass(Duration(dice.between(0, 8000)));
      game.board->exitGame();
    }
    require(game.waitForEnd(600s), "the level never ends");
    pass(Duration(dice.between(0, 6000)));
    game.board->exitGame();
    require(game.endings == 1, "the end is reported twice");
  }

  void leave() {
    // From here on isPlaying and pass must not be called, because they reach for the board's grid;
    // hence the plain wait below.
    game.board.reset();
    game.engine.input.setEnabled(false);
    if (game.menu.status != MenuStatus::Closed) game.menu.close("Unpause");
    game.wait(6s);  // for the HUD's and the menu's own animations
    // The message is evaluated even when the condition holds, so front() needs its own guard
    // against an empty list.
    require(game.faults.empty(), game.faults.empty() ? "" : game.faults.front());
    require(game.engine.liveCounts() == game.liveWithoutBoard, "something outlives the board");
    require(game.engine.particles.emitterCount() == 0, "an emitter outlives the board");
    require(game.device.soundsLoaded == 0, "a sound outlives the board");
  }

  bool isPlaying() { return !game.grid().gameending && !game.grid().exit; }

  void act() {
    const Cell cell{dice.between(2, rows - 1), dice.between(2, cols - 1)};
    // Of 40 choices, five rest, three hold a tile, one pauses, eleven swipe with aim (10 to 20)
    // and twenty swipe blindly.
    const int choice = dice.between(1, 40);
    if (choice <= 5) {
      comeToRest();
    } else if (choice <= 8) {
      game.touch(TouchPhase::Began, PlayedBoard::centreOf(cell));
      game.touch(TouchPhase::Moved, PlayedBoard::centreOf(cell + Heading::DR));
      pass(Duration(dice.between(0, 1500)));
      game.touch(TouchPhase::Ended, PlayedBoard::centreOf(cell + Heading::R));
    } else if (choice == 9) {
      pause();
    } else {
      swipe(cell, choice <= 20);
      pass(Duration(dice.between(0, 400)));
    }
  }

  void pause() {
    game.menu.open(MenuPage::Pause);
    pass(Duration(dice.between(1000, 4000)));
    game.menu.close("Unpause");
    game.hud.show();
    pass(1s);
  }

  void swipe(Cell cell, bool aimed) {
    const auto anyHeading = [this] { return dice.pick(std::array{Heading::L, Heading::R, Heading::U, Heading::D}); };
    Heading heading = anyHeading();
    // A board may offer no such move, so after 200 draws the last one is swiped as it is.
    for (int tries = 0; aimed && tries < 200 && !promises(cell, cell + heading); ++tries) {
      cell = {dice.between(2, rows - 1), dice.between(2, cols - 1)};
      heading = anyHeading();
    }
    game.flick(cell, heading);
  }

  bool promises(Cell from, Cell to) {
    if (!game.grid().IsValidMove(from, to)) return false;
    const auto isSpecial = [this](Cell cell) { return game.tile(cell).isPowered() || game.tile(cell).isWild; };
    if (isSpecial(from) && isSpecial(to)) return true;
    // The two indexes are exchanged just to look for a line, and must be put back before any frame
    // passes or the records would no longer fit the tiles shown. A line made by the other tile, at
    // the starting cell, is not looked for.
    std::swap(game.tile(from).index, game.tile(to).index);
    const bool lines = isInLine(to);
    std::swap(game.tile(from).index, game.tile(to).index);
    return lines;
  }

  bool isInLine(Cell cell) {
    // Counts like tiles outwards from the cell without the cell itself, so 2 along one axis means
    // a line of three. In 2 2 2 3, seen from the third 2, the left gives 2 and the right 0.
    const auto runFrom = [&](Heading heading) {
      int length = 0;
      for (Cell next = cell + heading; game.grid().inPlayArea(next); next = next + heading, ++length)
        if (!game.cell(next).isFree() || game.tile(next).index != game.tile(cell).index) break;
      return length;
    };
    return runFrom(Heading::L) + runFrom(Heading::R) >= 2 || runFrom(Heading::U) + runFrom(Heading::D) >= 2;
  }

  void pass(Duration time) {
    // The condition never comes true, so the wait lasts its full time and runs the checks whenever
    // it asks; a failed one throws out through the wait.
    game.waitUntil([this] { return checkEveryFrame(), false; }, time);
  }

  void checkEveryFrame() {
    gridCls& grid = game.grid();
    require(grid.movecnt >= 0 && grid.removecnt >= 0 && grid.wildcnt >= 0, "a counter is negative");
    // A record names one cell, so this also shows that no tile is in two.
    for (const Cell cell : everyCell) require(game.tile(cell).cell() == cell, "a tile is misplaced", cell);
  }

  void comeToRest() {
    const auto isResting = [this] { return checkEveryFrame(), !isPlaying() || game.board->isIdle(); };
    require(game.waitUntil(isResting, 600s), "the board never comes to rest");
    const std::string before = game.picture();
    pass(150ms);  // for a tile that was let go to slide home
    // In those 150 ms the level may end or a shuffle may begin, and then the picture has a good
    // reason to change.
    if (!isPlaying() || game.grid().shuffling) return;
    require(game.board->isIdle() && game.picture() == before, "an idle board changes");
    ++report.rests;
    checkCounters();
    for (const Cell cell : everyCell) checkRestingCell(cell);
  }

  void checkCounters() {
    gridCls& grid = game.grid();
    const auto count = [&](auto holds) { return std::ranges::count_if(grid.grid, holds); };
    require(grid.movecnt == 0 && grid.removecnt == 0, "something is still counted as in flight");
    require(grid.wildcnt == count([](auto& cell) { return cell.T->index == code::joker; }), "jokers are miscounted");
    require(grid.blockcount == count([](auto& cell) { return cell.T->isChained; }), "chains are miscounted");
    require(grid.cellCoverCnt == count([](auto& cell) { return cell.isCovered; }), "covers are miscounted");
  }

  void checkRestingCell(Cell cell) {
    const CellRecord& record = game.cell(cell);
    const TileRecord& tile = *record.T;
    require(!tile.isBusy() && !tile.matched, "a tile is still claimed", cell);
    require(record.occupied == (tile.index > 0), "a cell is wrong about its tile", cell);
    if (!record.occupied) {
      // A gap is allowed where no tile can get in. The checks below concern a tile, so an empty
      // cell returns here.
      if (record.cellactive) require(!record.isBlocked && !isReachable(cell), "a cell is left empty", cell);
      return;
    }
    const bool held = tile.isChained || tile.inLava || !record.Blocks.empty();
    require(!tile.inTouch, "a tile is still held", cell);
    // This works both ways: a block left over from a finished action fails just as a chain that
    // does not block.
    require(record.isBlocked == held, "a cell is wrongly blocked", cell);
    require(tile.touchenabled == !tile.inLava, "a tile is wrongly deaf to touches", cell);
    require(tile.dspgrp && tile.dspgrp.localToContent() == PlayedBoard::centreOf(cell), "a tile is astray", cell);
    require(tile.inLava == static_cast<bool>(tile.lavaimage), "the lava shown is wrong", cell);
    // Lines may stand after a shuffle, and where a joker or a freed skull completes them.
    if (plain && game.timesPlayed("BonesShuffle.wav") == 0) require(!isInLine(cell), "a line is left standing", cell);
  }

  // With a top link, a cell counts as fed when row 1 of its column has one too, whatever stands in
  // between. Otherwise the neighbour above, or the one on a linked diagonal, has to hold a free
  // tile in an active cell.
  bool isReachable(Cell cell) {
    const CellRecord& record = game.cell(cell);
    const auto canFall = [this](Cell source) { return game.cell(source).cellactive && game.cell(source).isFree(); };
    return (record.top && (game.cell({1, cell.col}).top || canFall(cell + Heading::U))) ||
           (record.topLeft && canFall(cell + Heading::UL)) || (record.topRight && canFall(cell + Heading::UR));
  }

  // The dice and plain are declared ahead of the game because its initialiser uses both, and
  // members are built in this order.
  Random dice;  ///< The player's own, apart from the game's.
  const bool plain;
  PlayedBoard game;
  const std::vector<Cell> everyCell = game.grid().grid.topDown(1);
  GameReport report;
};

}  // namespace

GameReport playRandomGame(int seed) { return RandomGame(seed).run(); }

}  // namespace ossivar::board
