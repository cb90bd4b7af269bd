// The move finder: it points out a move to an idle player, shuffles a board that has none, and at last ends the level.
#include <algorithm>

#include "interface/hudcls.h"
#include "interface/theme.h"
#include "tilemap/combinations.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr int idleSeconds = 2;
constexpr int mostShuffles = 3;
constexpr std::size_t longRun = 4, shortRun = 3;
constexpr int mostShowingsOfATip = 3;
constexpr int lastLevelWithTips = 3;

constexpr Direction searchOrder[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};

/// In the order of `Tip`.
constexpr const char* tipTexts[] = {
    "Combine two power skulls for bigger effects",
    "Match with power skulls for bigger effects",
    "Match four or more to create special power skulls",
    "Match three or more skulls to earn points",
};

}  // namespace

struct tilemapimagecls::Search {
  std::size_t lookfor;     ///< The shortest run that counts.
  bool overGlass = false;  ///< Skulls on bottom glass may be swapped too.
};

struct tilemapimagecls::Hint {
  Direction direction;
  std::vector<Cell> skulls;  ///< The one to swipe first.
  Tip tip;
};

// Ticks every three seconds until the level is ending or `reapers.reapstatus` is set. A tick that
// finds touch off or the board busy moves the mark forward, so the idle time starts again. A scan
// needs more than two seconds since the latest of the three times.
void tilemapimagecls::checkformove() {
  finder.CFMmarktime = seconds();
  finder.cfmid = scope.every(3000ms, [this] {
    finder.lull.cancel();
    if (gameending() || reapers.reapstatus) return finder.cfmid.cancel();
    if (seconds() - finder.LastTouch <= idleSeconds) scanBetweenTouches();
    if (!touchenabled || isBusy(Reach::PastFixed))
      finder.CFMmarktime = seconds();
    else if (seconds() - std::max({finder.CFMmarktime, refill.LastTranstime, finder.LastTouch}) > idleSeconds)
      scanformoves();
  });
}

// Touches put off hints, but a player who keeps trying a board that has no move at all must still get a shuffle.
void tilemapimagecls::scanBetweenTouches() {
  // Waits frame by frame for the board to come to rest, then searches just once on the widest
  // terms: runs of three, glass included. The next tick of `checkformove` cancels a wait that is
  // still going on.
  finder.lull = scope.onFrame([this] {
    if (!isIdle()) return;
    finder.lull.cancel();
    if (!findMove({.lookfor = shortRun, .overGlass = true})) noMoveFound();
  });
}

void tilemapimagecls::scanformoves() {
  finder.CFMmarktime = seconds();
  const std::optional<Hint> hint = findMove({.lookfor = finder.lookfor});
  if (!hint) return noMoveFound();
  // A hint shows that the board can be played, so the wanted length and the count of shuffles
  // start afresh. If only runs of three are left, the next scan misses and lowers the length, and
  // the one after it finds the move.
  finder.lookfor = longRun;
  finder.nomovefoundcnt = 0;
  showHint(*hint);
}

// Each miss goes one step further. From a length of four and a count of zero, the first miss only
// lowers the length, the second to fourth shuffle, and the fifth ends the game.
void tilemapimagecls::noMoveFound() {
  if (finder.lookfor == longRun) {
    finder.lookfor = shortRun;
  } else if (finder.nomovefoundcnt < mostShuffles) {
    if (hud) hud->showmsg("No moves, Shuffling");
    ++finder.nomovefoundcnt;
    shuffler.autoshuffle = true;
    shuffle();
  } else {
    finder.cfmid.cancel();
    if (hud) hud->showmsg("No available moves. Game ending");
    endGame();
  }
}

std::optional<tilemapimagecls::Hint> tilemapimagecls::findMove(const Search& search) const {
  for (const Cell cell : shape.playCells)
    if (std::optional<Hint> hint = findMoveAt(cell, search)) return hint;
  return std::nullopt;
}

std::optional<tilemapimagecls::Hint> tilemapimagecls::findMoveAt(Cell cell, const Search& search) const {
  const auto isFree = [&](Cell place) {
    return shape.inPlay(place) && canBeSwapped(*tiles[place], isHeld(place)) && tiles[place]->active &&
           (search.overGlass || !glassb[place].active);
  };
  const Occupant& tile = *tiles[cell];
  if (!isFree(cell) || !tile.hasColour()) return std::nullopt;

  // Pairs that combine come before runs and ignore `lookfor`, so they are found even while only
  // runs of four count.
  for (const Direction direction : searchOrder) {
    const Cell partner = cell + Step::towards(direction);
    if (isFree(partner) && findCombination(tile.pidx, tiles[partner]->pidx))
      return Hint{direction, {cell, partner}, Tip::PowerPair};
  }

  for (const Direction direction : searchOrder) {
    const Step step = Step::towards(direction);
    const Cell partner = cell + step;
    // Swapped power skulls are never tested for runs.
    if (!isFree(partner) || tiles[partner]->index == tile.index || (tile.special() && tiles[partner]->special()))
      continue;
    // The second line to test crosses the swipe: up and down for a sideways swipe, left and right
    // for a vertical one.
    const Step across = step.rows == 0 ? Step::up : Step::left;
    for (std::vector<Cell> run : {runFrom(partner, step, tile.index), runThrough(partner, across, tile.index)}) {
      // `run` holds only the other skulls, hence the one added: when four are asked for, three
      // others are enough. The swiped skull then goes in front, where `showHint` reads the start
      // of the arrow.
      if (run.size() + 1 < search.lookfor) continue;
      run.insert(run.begin(), cell);
      const bool withPower = std::ranges::any_of(run, [this](Cell skull) { return tiles[skull]->special(); });
      return Hint{direction, run, withPower ? Tip::PowerRun : run.size() >= longRun ? Tip::LongRun : Tip::PlainRun};
    }
  }
  return std::nullopt;
}

void tilemapimagecls::showHint(const Hint& hint) {
  for (const Cell cell : hint.skulls) {
    orbBlink(tiles[cell]);
    if (hint.tip != Tip::PowerPair) tiles[cell]->pullFace("skullface3");
  }
  showSwipeArrow(hint.direction, hint.skulls.front(), hint.tip);
}

void tilemapimagecls::showSwipeArrow(Direction direction, Cell cell, Tip tip) {
  // A repeated hint for the same cell leaves the arrow sliding, and does not use up a showing of
  // the tip.
  if (finder.SwipeArrow->visible && finder.arrowCell == cell) return;
  hideHint();
  const Step step = Step::towards(direction);
  finder.arrowCell = cell;
  // Rows grow downwards, so the angle is 0 for right, 90 for down, 180 for left and -90 for up.
  finder.SwipeArrow.rotated(degrees(std::atan2(step.rows, step.cols)))->visible = true;
  finder.SwipeArrow.toFront();
  const Point from = shape.position(cell);
  slideArrow(from, from + Point{step.cols * shape.tilewidth, step.rows * shape.tileheight});
  showmsg(tip, cell);
}

void tilemapimagecls::slideArrow(Point from, Point to) {
  // The end of each slide starts the next one. Every lap stores its own task, so `hideHint`
  // cancels the one that is running.
  finder.arrowSlide =
      scope.animate(finder.SwipeArrow.at(from), {.x = to.x, .y = to.y}, 1000ms, [=, this] { slideArrow(from, to); });
}

// The bubble keeps clear of the move that it explains.
void tilemapimagecls::showmsg(Tip msg, Cell cell) {
  const int tip = static_cast<int>(msg) - 1;
  if (finder.msgcnt.at(tip) >= mostShowingsOfATip) return;
  ++finder.msgcnt.at(tip);
  if (setup.level > lastLevelWithTips) return;

  // The bubble moves two columns and three rows inwards: for row 6, column 5 it stands at row 3,
  // column 3.
  const Point place = shape.position(cell + Step{cell.col > 4 ? -2 : 2, cell.row > 4 ? -3 : 3});
  finder.msgDspgrp.remove();
  finder.msgDspgrp = layers.flashDspgrp.addGroup().at(place);
  const Text text = finder.msgDspgrp.addText(tipTexts[tip], theme::paragraph(48, 300, 250, white));
  finder.msgDspgrp.addRect({text.width() + 20, text.height() + 20}, 10)
      .colored(Color::hex(0x373737, 190 / 255.0))
      .toBack();
  scope.animate(finder.msgDspgrp, {.y = place.y - 500, .move = Move::From, .ease = Ease::OutElastic}, 1000ms);
}

void tilemapimagecls::hideHint() {
  motion.orbblink = false;
  finder.arrowSlide.cancel();
  // The message group may not exist yet, hence the test. The arrow is only hidden, because it is
  // used again.
  for (const Node& node : std::initializer_list<Node>{finder.SwipeArrow, finder.msgDspgrp})
    if (node) node->visible = false;
}

}  // namespace ossivar::tilemap
