/*
 * Keeps the armour of each tile as a stack in `blocks`, where the last entry takes the next hit.
 * `create` pushes the chain first and the plates over it, and `hit` passes the blow to the handler
 * for whatever is on top. A knocker is one shared hit count that the layers on several tiles refer
 * to by number, so it has to be created after the armour that it covers. Tiles that are down to
 * their bare chain queue in `chainedskulls`, from which `hitChainOfColour` serves them.
 */
#include "tilemap/blockers.h"

#include <algorithm>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

/// From `LayerKind::SteelRivet` upwards.
constexpr const char* armourPictures[] = {"steelrevit", "portalwindow", "metalcell", "woodcrest"};

constexpr Point countPosition{24, 28};

}  // namespace

void blockers::create(OccupantPtr tile, LayerKind m, int c) {
  tile->play("skullchained");
  tile->active = tile->blocked = tile->armoured = tile->destroyMatchedNext = true;
  changeBlockcount(1);
  // The chain lies at the bottom even when plates follow, and it alone carries the hit count `c`.
  tile->blocks.push_back({.m = LayerKind::Chain, .c = c});
  tile->blockercnttxt = CountFigure(tile->dspgrp, countPosition, c);
  tile->blockercnttxt.group->visible = c > 1 && m == LayerKind::Chain;

  constexpr int lowest = static_cast<int>(LayerKind::SteelRivet);
  // An `m` two steps above `SteelRivet` adds three plates, "steelrevit", "portalwindow" and
  // "metalcell", with the last on top. `m` can be at most three steps above, as there are four
  // pictures.
  for (int kind = lowest; kind <= static_cast<int>(m); ++kind) {
    const Sprite picture = board.art.addCellPicture(tile->dspgrp, armourPictures[kind - lowest]);
    tile->blocks.push_back({.m = static_cast<LayerKind>(kind), .img = picture});
  }
  if (m == LayerKind::Chain)
    chainedskulls.push_back({tile->cell, tile->index});
  else if (tile->tileimage)
    tile->tileimage.setScale(0.5);

  // Drawn once for each tile, so that chained tiles do not all shake in step. `releaseSkull`
  // cancels the timer through `cwid`.
  const Duration interval(board.engine.random.between(1000, 5000));
  tile->cwid = board.scope.every(interval, [this, image = tile->tileimage] { board.shake(image); });
}

void blockers::createKnocker(const CastleKnocker& entry) {
  // `front` on an empty list would be undefined behaviour.
  if (entry.T.empty()) return;
  const Point centre =
      board.shape.position(entry.T.front()) + Point{board.shape.tilewidth, board.shape.tileheight} * 0.5;
  const Group group = board.layers.gridDspgrp.addGroup().at(centre);
  ckBlockers.push_back(
      {entry, group, group.addImage("images/castleknocker.png", {160, 192}), CountFigure(group, {60, 70}, entry.C)});
  // The layer sends the hits on the occupant to the knocker. What keeps the occupant in its cell, and as it is, is the
  // knocker's hold on the cell itself (`holdsCell`), which every way into or out of a cell asks about.
  for (const Cell cell : entry.T)
    board.tiles[cell]->blocks.push_back(
        {.m = LayerKind::CastleKnocker, .c = 0, .ckid = static_cast<int>(ckBlockers.size())});
}

bool blockers::holdsCell(Cell cell) const {
  return std::ranges::any_of(ckBlockers, [cell](const Knocker& knocker) {
    // A broken knocker stays in the list with its count at 0, so the count has to be asked as well
    // as the cells.
    return knocker.C > 0 && std::ranges::find(knocker.T, cell) != knocker.T.end();
  });
}

bool blockers::hit(OccupantPtr tile) {
  if (tile->blocks.empty()) {
    board.removeTween(tile);
    return false;
  }
  board.vibrateDevice();
  // The number is passed by value, as `hitKnocker` may erase the very layer that it was read from.
  switch (tile->blocks.back().m) {
    case LayerKind::CastleKnocker: hitKnocker(tile->blocks.back().ckid); break;
    case LayerKind::Chain: hitChain(tile); break;
    default: peelLayer(*tile);
  }
  return true;
}

void blockers::hitKnocker(int ckid) {
  // Numbers start at 1. Entries stay in place after a knocker breaks, or the layers of later
  // knockers would point at the wrong one.
  Knocker& knocker = ckBlockers.at(ckid - 1);
  board.shake(knocker.dspgrp);
  if (--knocker.C > 0) {
    board.soundTable.mySound5.play();
    glowFor(board.scope, knocker.img);
    knocker.blockercnttxt.setCount(knocker.C);
    return;
  }

  board.soundTable.mySound6.play();
  board.scope.animate(knocker.img.blended(Blend::Add), {.scale = 0.1}, 2000ms,
                      [image = knocker.img] { image.remove(); });
  knocker.blockercnttxt.remove();
  // Its hold on the cells has ended with its count; the occupants are as they were when it came.
  for (const Cell cell : knocker.T)
    std::erase_if(board.tiles[cell]->blocks, [ckid](const Layer& layer) { return layer.ckid == ckid; });
}

void blockers::hitChain(const OccupantPtr& tile) {
  board.glow(tile);
  // Copied out, because `releaseSkull` empties the stack. The number also picks the flying chains:
  // one while hits remain, three when the chain gives way.
  const int hitsLeft = --tile->blocks.back().c;
  const Duration interval(board.engine.random.between(50, 250));
  board.scope.every(
      interval, [this, cell = tile->cell] { board.flyingChains(cell); }, hitsLeft > 0 ? 1 : 3);
  if (hitsLeft > 0)
    tile->blockercnttxt.setCount(hitsLeft);
  else
    releaseSkull(*tile);
}

void blockers::releaseSkull(Occupant& tile) {
  tile.blockercnttxt.remove();
  tile.play(tile.pidx == Power::Flame ? "flame" : "skull");
  tile.blocked = tile.destroyMatchedNext = false;
  tile.cwid.cancel();
  tile.blocks.clear();
  // Balances the one added in `create`. Peeled plates and broken knockers leave the count alone.
  changeBlockcount(-1);
}

void blockers::peelLayer(Occupant& tile) {
  board.shatter(tile.blocks.back().img);
  tile.blocks.pop_back();
  // A size of 1 means that only the chain is left. With a chain and two plates, the first peel
  // leaves 2 and stops here, while the second leaves 1 and goes on to queue the tile. Tiles
  // without a colour are not queued, since the queue is searched by colour.
  if (tile.blocks.size() > 1 || !tile.hasColour() || !tile.tileimage) return;
  chainedskulls.push_back({tile.cell, tile.index});
  tile.tileimage.setScale(1);
  tile.blockercnttxt.group->visible = true;
}

// The chain that was hit goes to the back, so that the chains of one colour take turns.
void blockers::hitChainOfColour(int colour) {
  // Entries are not taken out when a skull is released, so each is checked against what its cell
  // holds now. A knocker over the chain makes the size 2, which passes that tile over.
  const auto chain = std::ranges::find_if(chainedskulls, [&](const BareChain& entry) {
    const Occupant& tile = *board.tiles[entry.cell];
    return entry.index == colour && tile.armoured && tile.blocks.size() == 1;
  });
  if (chain == chainedskulls.end()) return;
  // Copied before the rotation, after which the iterator refers to another entry. Serving B in A,
  // B, C leaves A, C, B.
  const Cell cell = chain->cell;
  std::rotate(chain, chain + 1, chainedskulls.end());
  hit(board.tiles[cell]);
}

void blockers::raiseKnockers() const {
  for (const Knocker& knocker : ckBlockers) knocker.dspgrp.toFront();
  for (const OccupantPtr& tile : board.tiles)
    if (tile->passesFixed) tile->toFront();
}

void blockers::removeKnockers() {
  for (const Knocker& knocker : ckBlockers) knocker.dspgrp.remove();
  ckBlockers.clear();
}

void blockers::changeBlockcount(int change) {
  board.goals.blockcount += change;
  if (board.hud) board.hud->updateBT(board.goals.blockcount);
}

}  // namespace ossivar::tilemap
