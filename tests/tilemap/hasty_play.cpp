// Random boards under a hasty finger, watched frame by frame.
#include <fmt/core.h>

#include "tilemap/table.h"

namespace ossivar::tilemap {
namespace {

// The size of the picture with its border: the first and last columns stay empty, and row 1 holds
// the entries.
constexpr int rows = 9, cols = 9;

// The larger `oddness` is, the plainer the board: one draw decides on an odd token, another on a
// refill link. Tokens listed twice come up twice as often.
std::string randomToken(Random& random, bool spawners, int oddness) {
  const std::vector<std::string> odd = {"_",
                                        "o",
                                        "F",
                                        "L",
                                        "C",
                                        "G",
                                        ".-",
                                        ".|",
                                        ".x",
                                        ".*",
                                        ".-",
                                        ".*",
                                        ".p9",
                                        ".p10",
                                        ".c1",
                                        ".c3",
                                        ".m3",
                                        ".m5c2",
                                        ".-c1",
                                        ".g",
                                        ".u",
                                        ".*u",
                                        ".xg",
                                        ".gu",
                                        ".=",
                                        ".[t=-1]",
                                        ".[t=-3]",
                                        ".[t=-4]",
                                        ".[t=-6]",
                                        ".[ndx=-5]",
                                        ".[t=-1,ndx=-4]",
                                        ".p10[ndx=-3]",
                                        ".[tco=b]"};
  const std::vector<std::string> refillLinks = {":", ":b", ":l", ":r", ":tb", ":tl", ":tr", ":lr", ":tblr", ":tblr"};
  // A spawner returns here and so never gets a refill link.
  if (spawners && random.oneIn(25)) return "S";
  return (random.oneIn(oddness) ? random.pick(odd) : ".") + (random.oneIn(oddness) ? random.pick(refillLinks) : "");
}

/// The tokens of a picture, row by row.
using Tokens = std::vector<std::vector<std::string>>;

// The spawner switch and the oddness are drawn once per board, so whole boards differ in character
// rather than only single cells.
Tokens randomTokens(Random& random) {
  const bool spawners = random.oneIn(2);
  const int oddness = random.between(1, 8);
  Tokens tokens;
  for (int row = 1; row <= rows; ++row) {
    // Starts the row as a list of one token, the empty border cell.
    std::vector<std::string>& line = tokens.emplace_back(1, "_");
    for (int col = 2; col < cols; ++col)
      line.push_back(row > 1 ? randomToken(random, spawners, oddness) : spawners && !random.oneIn(5) ? "S" : "v");
    line.emplace_back("_");
  }
  return tokens;
}

/// A knocker may lie over anything but a spawner or a cell that starts empty, which the template refuses.
std::string pictureOf(Tokens tokens, const Fittings& fittings) {
  // Works on its own copy of the tokens, so the cells changed here stay as they were for the
  // caller.
  for (const CastleKnocker& knocker : fittings.CK) {
    for (const Cell cell : knocker.T) {
      // Cells count from 1, the vectors from 0.
      std::string& token = tokens[cell.row - 1][cell.col - 1];
      // Looks at the first letter only, as a refill link may follow: "o:tb" becomes "." as well.
      if (token.starts_with('S') || token.starts_with('o')) token = ".";
    }
  }
  std::string picture;
  for (const std::vector<std::string>& line : tokens) {
    for (const std::string& token : line) picture += token + " ";
    // Turns the space after the last token into the line break, so that "_ . _ " ends as "_ . _"
    // and a new line.
    picture.back() = '\n';
  }
  return picture;
}

// The same seed that drives this generator is handed to the table too, so one number fixes the
// whole game. With `begin` false the table is not started on beforehand, and the finger is at work
// during the drop as well.
TableOptions randomOptions(Random& random, int seed) {
  TableOptions options{.moves = random.between(3, 12),
                       .colours = random.between(4, 7),
                       .seed = seed,
                       .flameBlockers = random.pick(std::array{0, 1, 4}),
                       .blocktilesSeed = random.pick(std::array{0, 3}),
                       .blocktilesmoves = 6,
                       .begin = false};
  if (random.oneIn(2)) options.fittings.CK = {CastleKnocker::over({random.between(2, 8), random.between(2, 7)}, 3)};
  if (random.oneIn(6)) options.fittings.HS = {random.between(2, 8)};
  if (random.oneIn(6)) options.fittings.HSC = {{.column = random.between(2, 8), .chains = 2}};
  return options;
}

// Plays one game and keeps the first thing that went wrong. Checks run on two paths: `watch` looks
// at each frame, even while the rig waits inside a move, and `rest` looks closely at a board that
// claims to be idle. `scope` is declared after `table` because it runs on the engine of the
// table's rig.
class HastyGame {
 public:
  HastyGame(Random& random, const std::string& picture, const TableOptions& options)
      : random(random), table(picture, options), scope(table.rig.engine) {
    scope.onFrame([this] { watch(); });
    const bool quit = random.oneIn(2);
    // One game in three is ended from outside within its first 20 seconds, wherever the board
    // happens to be, by quitting or by an ordinary end.
    if (random.oneIn(3)) scope.after(Duration(random.between(0, 20000)), [this, quit] { table->endGame(quit); });
  }

  std::string play() {
    // One game in eight is abandoned in mid-play, to see that a busy board can be torn down. For
    // the others the hour lies beyond the 1800 seconds allowed below, so they leave the loop by an
    // ending or a problem.
    const Duration leaveAt = random.oneIn(8) ? Duration(random.between(0, 20000)) : 3600s;
    while (table.endings == 0 && problem.empty() && scope.now() < leaveAt) {
      if (scope.now() > 1800s) return "the level never ends";
      act();
    }
    if (table.endings > 0) {
      // Time for a second ending, if there is one, to show itself.
      table.rig.wait(5s);
      require(table.endings == 1, "the level ends twice");
      require(table->DropTiles() + table->tilesintransition() + table->SpecialCnt() == 0, "counts are left over");
    }
    // Stops the frame watch and any pending `endGame` first; otherwise they could still reach for
    // the board while it is torn down.
    scope.end();
    require(!table.leaksWhenDestroyed(), "something is left live");
    table.rig.wait(100ms);
    // A fault noted by the rig goes before a failed check.
    return table.rig.faults.empty() ? problem : table.rig.faults.front();
  }

 private:
  // Keeps the first failure, with its time, since later ones often only follow from it.
  void require(bool condition, std::string_view what) {
    if (!condition && problem.empty()) problem = fmt::format("{} at {} ms", what, scope.now().count());
  }

  // The chances are tried in turn: a pause at 1 in 60, then a shuffle at 1 in 150, then a rest at
  // 1 in 40, and a swipe in all other cases. A shuffle also waits until the board has been reset
  // once.
  void act() {
    if (random.oneIn(60)) {
      table->disabletouch();
      table.rig.wait(Duration(random.between(0, 2000)));
      table->status = BoardStatus::Ready;
      table->enabletouch();
    } else if (random.oneIn(150) && table.resets > 0) {
      table->shuffle();
    } else if (random.oneIn(40)) {
      rest();
    } else {
      // Leaves out the empty border columns but not row 1, so some swipes start above the board.
      const Cell cell{random.between(1, rows), random.between(2, cols - 1)};
      // Relies on Direction having the values 0 to 3.
      table.swipe(cell, static_cast<Direction>(random.between(0, 3)), Duration(random.between(20, 150)));
      table.rig.wait(Duration(random.between(0, 150)));
    }
  }

  /// Left alone, the board must come to rest; and once it says that it has, it must stay so.
  void rest() {
    require(table.rig.waitUntil([this] { return table->isIdle() || table->gameending(); }, 600s), "never idle");
    // A level that is ending need not become idle, so there is nothing further to check.
    if (!table->isIdle()) return;
    const std::vector<OccupantPtr> before = occupants();
    const GoalCounters goals = table.goals();
    // The one thing that may wake an idle board is the finding that no move is left. Then the
    // ending, the shuffle or its message must show within 250 ms.
    if (table.rig.waitUntil([this] { return !table->isIdle(); }, 600ms)) {
      const auto foundNoMove = [this] {
        return table->gameending() || table->status == BoardStatus::Shuffle || table.rig.shows("No moves, Shuffling");
      };
      return require(table.rig.waitUntil(foundNoMove, 250ms), "woke by itself");
    }
    // Compares pointers cell by cell: even a swap of two equal skulls counts as movement.
    require(occupants() == before && table.goals().blockcount == goals.blockcount, "not truly idle");
    require(table->SpecialCnt() + table->tilesintransition() == 0, "idle with counts left over");
    for (const OccupantPtr& occupant : before) {
      require(!occupant->destroyed && !occupant->inswipe && !occupant->inTouch, "idle with a flag left set");
      // Allows for rounding in the position, not for a tile still on its way.
      require((occupant->dspgrp.position() - table->shape.position(occupant->cell)).length() < 0.01, "off its cell");
    }
  }

  std::vector<OccupantPtr> occupants() const {
    std::vector<OccupantPtr> all;
    for (const Cell cell : table->shape.columnsDown) all.push_back(table->occupant(cell));
    return all;
  }

  // An occupant names a single cell. If two cells held the same one, the name would be wrong for
  // one of them, and the check fails there.
  void watch() {
    for (const Cell cell : table->shape.columnsDown) require(table.at(cell).cell == cell, "an occupant in two cells");
  }

  // The caller's generator, shared with the making of the board, and so it must outlive the game.
  Random& random;
  Table table;
  Scope scope;
  std::string problem;
};

}  // namespace

// Everything is drawn from one generator in a fixed order: tokens, options, then play. Adding or
// moving a draw changes the game that a seed stands for.
std::string playHastily(int seed) {
  Random random(seed);
  const Tokens tokens = randomTokens(random);
  const TableOptions options = randomOptions(random, seed);
  const std::string picture = pictureOf(tokens, options.fittings);
  const std::string problem = HastyGame(random, picture, options).play();
  // The picture is added to the problem, so a failed seed shows its board at once.
  return problem.empty() ? "" : problem + "\n" + picture;
}

}  // namespace ossivar::tilemap
