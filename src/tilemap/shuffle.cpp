// The shuffle: every loose skull flies to the middle of the screen and back to the cell of a random partner.
#include <utility>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "shell/utility.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr Duration flightTime = 1000ms;

}  // namespace

void tilemapimagecls::shuffle(bool /*startingshuffle*/) {
  if (shuffler.running || gameended()) return;
  if (!controls.shuffleControl.enabled) {
    status = BoardStatus::Ready;
    shuffler.autoshuffle = false;
    return;
  }
  shuffler.running = true;
  afterStep(200ms, [this] { shuffleTiles(); });
}

void tilemapimagecls::shuffleTiles() {
  status = BoardStatus::Shuffle;
  hideHint();
  const Point centre = layers.gridDspgrp.contentToLocal({utility.centerX, utility.centerY});

  std::vector<OccupantPtr> tilestoshuffle;
  for (const Cell cell : shape.rowsUp) {
    const OccupantPtr tile = tiles[cell];
    if (gameended() || !shape.inPlay(cell) || !canBeShuffled(*tile, isHeld(cell)) || !tile->dspgrp) continue;
    tilestoshuffle.push_back(tile);
    tile->intransition = true;
    tile->toFront();
    tile->pullFace("skullface2");
    tile->trans.cancel();
    tile->trans = scope.animate(tile->dspgrp.rotated(0),
                                {.x = centre.x, .y = centre.y, .rotation = engine.random.between(-90, 90)}, flightTime);
  }

  scope.after(800ms, [this] { soundTable.mySound2.play(); });
  if (tilestoshuffle.empty()) return endofshuffle();
  afterStep(flightTime, [this, tilestoshuffle] { trancomplete(tilestoshuffle); });
}

// The outward flights are over. A skull that was hit in the air has no cell left to trade.
void tilemapimagecls::trancomplete(std::vector<OccupantPtr> tilestoshuffle) {
  std::erase_if(tilestoshuffle, [this](const OccupantPtr& tile) { return tile->destroyed || gameended(); });
  unshuffletiles(std::move(tilestoshuffle));
}

void tilemapimagecls::unshuffletiles(std::vector<OccupantPtr> tilestoshuffle) {
  engine.random.shuffle(tilestoshuffle);
  for (std::size_t second = 1; second < tilestoshuffle.size(); second += 2)
    exchangeCells(tilestoshuffle[second - 1], tilestoshuffle[second]);

  for (const OccupantPtr& tile : tilestoshuffle) {
    tile->pullFace("skullface1");
    showInCell(*tile);
    glide(*tile, {.rotation = 0, .ease = Ease::InOutBounce}, flightTime);
  }
  afterStep(flightTime, [this, tilestoshuffle] {
    for (const OccupantPtr& tile : tilestoshuffle) {
      soundTable.mySound1.play();
      tile->intransition = false;
    }
    endofshuffle();
  });
}

void tilemapimagecls::endofshuffle() {
  if (controls.shuffleControl.enabled) controls.shuffleControl.enable();
  status = BoardStatus::Ready;
  shuffler = {};
  scope.after(3000ms, [this] {
    if (hud) hud->hidemsg();
  });
}

void tilemapimagecls::addmoves(int count) {
  if (hud) hud->addmoves(count);
}

}  // namespace ossivar::tilemap
