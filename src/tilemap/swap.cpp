// Swapping two neighbours, and what comes of it: a combination of powers, a run, or the swap back.
#include "interface/hudcls.h"
#include "tilemap/combinations.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr Duration swapTime = 200ms;

/// A fireball, a spawner or the lava may take a tile in mid-swap.
bool isStillInPlay(const Occupant& tile) { return !tile.destroyed && !tile.blocked; }

}  // namespace

void tilemapimagecls::swaptiles(Cell from, Direction direction, bool chkMatch) {
  hideHint();
  const Cell to = from + Step::towards(direction);
  // A young skull may be swiped, so a swap back has to be able to fetch it.
  const auto isFreeTarget = chkMatch ? canBeSwapped : canBeTouched;
  if (shape.contains(from) && shape.inPlay(to) && canBeTouched(*tiles[from], isHeld(from)) &&
      isFreeTarget(*tiles[to], isHeld(to)))
    beginSwap(occupant(from), occupant(to), direction, chkMatch && !shuffler.autoshuffle);
  raise(BoardEvent::EndTileSwap);
}

void tilemapimagecls::beginSwap(const OccupantPtr& swiped, const OccupantPtr& other, Direction direction,
                                bool chkMatch) {
  exchangeCells(swiped, other);
  for (const OccupantPtr& tile : {swiped, other}) {
    tile->inswipe = true;
    showInCell(*tile);
    glide(*tile, {.ease = Ease::InExpo}, swapTime);
  }

  afterStep(swapTime, [=, this] {
    soundTable.mySound1.play();
    const bool takeBack = chkMatch && !gameended() && !judgeSwap(swiped, other);
    swiped->inswipe = other->inswipe = false;
    if (!takeBack) return;
    if (isStillInPlay(*swiped) && isStillInPlay(*other))
      swaptiles(other->cell, direction, false);
    else
      raise(BoardEvent::EndTileSwap);
  });
}

// Answers whether the swap stands.
bool tilemapimagecls::judgeSwap(const OccupantPtr& swiped, const OccupantPtr& other) {
  if (swiped->special() && other->special() && isStillInPlay(*swiped) && isStillInPlay(*other)) {
    finder.CFMmarktime = seconds();
    finder.nomovefoundcnt = 0;
    countDownBlockTiles();
    combine(swiped, other);
    return true;
  }
  if (swiped->index == other->index) return false;

  bool matched = false;
  for (const OccupantPtr& tile : {swiped, other}) matched |= isStillInPlay(*tile) && checkForMatch(tile);
  if (!matched) return false;
  raise(BoardEvent::EndTileMatch);
  if (hud) hud->subtractmoves(1);
  finder.nomovefoundcnt = 0;
  countDownBlockTiles();
  return true;
}

void tilemapimagecls::combine(const OccupantPtr& swiped, const OccupantPtr& other) {
  const std::optional<Combination> combination = findCombination(swiped->pidx, other->pidx);
  if (!combination) return;
  const OccupantPtr& fired = combination->swipedFires ? swiped : other;
  const OccupantPtr& consumed = combination->swipedFires ? other : swiped;

  // Both are spent, so glass beneath them breaks without saving them.
  breakBottomGlass(consumed->cell);
  breakBottomGlass(fired->cell);
  consumed->pidx = Power::None;
  removeTween(consumed);
  fired->tidx = fired->pidx;
  fired->pidx = combination->result;
  runSpecialTile(fired);
}

void tilemapimagecls::countDownBlockTiles() {
  for (const Cell cell : shape.playCells) {
    Occupant& tile = *tiles[cell];
    if (tile.movesleft == 0 || !tile.moveslefttxt) continue;
    tile.moveslefttxt.setText(--tile.movesleft);
    tile.moveslefttxt->visible = tile.movesleft > 0;
    popCell(cell);
  }
}

// Waits for any earlier pop to end, or the group would stay enlarged.
void tilemapimagecls::popCell(Cell cell) {
  scope.after(10ms, [this, cell] {
    const Group& group = tiles[cell]->dspgrp;
    if (group && !gameended() && !popIfAtRest(group)) popCell(cell);
  });
}

}  // namespace ossivar::tilemap
