// Operations that no level uses: spare animations and rules, and aids for hunting leaks.
#include <fmt/core.h>

#include <utility>

#include "engine/engine.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

void tilemapimagecls::wiggleTile(OccupantPtr tile, int t, Wiggle wtype) {
  if (resetstatus == ResetStatus::Running || !tile->dspgrp) return;
  const Sprite image = tile->tileimage;
  switch (wtype) {
    case Wiggle::Shake: return shakeTile(tile);
    case Wiggle::dwnB: return bounceImage(tile, t);
    case Wiggle::Wigg: return rock(tile, t);
    case Wiggle::Horzx:
      for (int time = 0; time <= t; ++time) {
        scope.animate(image, {.x = 2, .move = Move::From, .ease = Ease::OutExpo, .delay = 100ms * time}, 30ms);
        scope.animate(image, {.x = -2, .move = Move::From, .ease = Ease::OutExpo, .delay = 100ms * time + 35ms}, 30ms);
      }
      return;
    case Wiggle::Pulse:
      scope.animate(image, {.scale = 1.05, .move = Move::From}, 400ms);
      scope.animate(image, {.scale = 1, .move = Move::From, .delay = 400ms}, 400ms);
      return;
    case Wiggle::OrbBlink:
      if (!tile->glowOrb) return;
      tile->glowOrb.toFront();
      tile->glowOrb.scaled(1).withAlpha(0)->visible = motion.orbblink = true;
      return blinkOrb(tile);
    case Wiggle::upB:
    case Wiggle::upBx: return;
  }
}

void tilemapimagecls::dwnbounce(OccupantPtr tile) {
  if (!tile->inWiggle) wiggleTile(std::move(tile), 10, Wiggle::dwnB);
}

void tilemapimagecls::bounceImage(const OccupantPtr& tile, double height) {
  tile->inWiggle = height >= 1;
  if (!tile->inWiggle) return;
  scope.animate(tile->tileimage, {.y = -height, .move = Move::By}, 10ms, [=, this] {
    scope.animate(tile->tileimage, {.y = height, .move = Move::By}, 5ms, [=, this] { bounceImage(tile, height / 2); });
  });
}

void tilemapimagecls::rock(const OccupantPtr& tile, int cycles) {
  if (std::exchange(tile->inWiggle, true)) return;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    scope.animate(tile->dspgrp, {.rotation = 15, .delay = 250ms * cycle}, 100ms);
    scope.animate(tile->dspgrp, {.rotation = -15, .delay = 250ms * cycle + 100ms}, 100ms);
  }
  scope.animate(tile->dspgrp, {.rotation = 0, .delay = 250ms * cycles + 200ms}, 100ms,
                [tile] { tile->inWiggle = false; });
}

void tilemapimagecls::blinkOrb(const OccupantPtr& tile) {
  if (!motion.orbblink) {
    tile->glowOrb.withAlpha(1).hidden();
    return;
  }
  scope.animate(tile->glowOrb, {.alpha = 1, .ease = Ease::ContinuousLoop}, 400ms, [this, tile] { blinkOrb(tile); });
}

void tilemapimagecls::pulse(const Group& t) {
  scope.after(10ms, [this, t] {
    if (t) popIfAtRest(t);
  });
}

void tilemapimagecls::removeGlass(Occupant& tile) {
  if (tile.blocks.empty()) return;
  tile.blocks.back().img.remove();
  tile.blocks.pop_back();
  if (tile.blocks.empty()) tile.blocked = false;
  --goals.glasscount;
  showGlassCount();
}

void tilemapimagecls::crystalBlockerNoMoves(Cell cell) {
  for (const Cell neighbour : shape.playCells) {
    if (neighbour == cell || std::abs(neighbour.col - cell.col) > 1 || std::abs(neighbour.row - cell.row) > 1) continue;
    const Point to = shape.position(neighbour);
    const Sprite glass = art.addCellPicture(layers.glsDspgrp, "glass").at(shape.position(cell)).scaled(0.2);
    scope.animate(glass, {.x = to.x, .y = to.y, .xScale = cellPictureXScale, .yScale = cellPictureYScale}, 500ms);
  }
}

void tilemapimagecls::growx() {
  std::vector<Cell> growing;
  for (const Cell cell : shape.playCells) {
    const OccupantPtr tile = tiles[cell];
    if (tile->grow) growing.push_back(cell);
    if (!tile->destroynomoves || tile->movesleft > 0) continue;
    if (tile->index == code::reaper)
      activateReaper(tile);
    else
      removeTween(tile);
  }

  constexpr std::array<Step, 4> ways = {Step::up, Step::right, Step::down, Step::left};
  for (int attempt = 0; attempt < 6 && !growing.empty(); ++attempt) {
    const Cell from = engine.random.pick(growing);
    const Cell cell = from + engine.random.pick(ways);
    if (shape.inPlay(cell) && canBeTouched(*tiles[cell], isHeld(cell)))
      return destroyTile(seat(createTile(cell, code::growingLava)));
  }
}

void tilemapimagecls::resettilemap() {
  const ResetStatus before = std::exchange(resetstatus, ResetStatus::Running);
  tilemaptemplate = setup.tilemaptemplate;
  for (const Cell cell : shape.columnsDown) {
    const OccupantPtr old = seat(createTile(cell));
    old->destroyMatchedNext = true;  // Even a lava source goes.
    destroyTile(old);
    clearPlate(cell);
    if (tilemaptemplate.at(cell).b) layPlate(cell);
  }
  refill.cascade = true;
  resetstatus = before;
}

void tilemapimagecls::activenextblocker() {
  activeblocker = nullptr;
  if (blockerq.empty()) return;
  const auto chosen = blockerq.begin() + engine.random.between(0, static_cast<int>(blockerq.size()) - 1);
  activeblocker = tiles[*chosen];
  blockerq.erase(chosen);
  scope.animate(activeblocker->blockercnttxt.group, {.alpha = 1}, 150ms);
  for (const Layer& layer : activeblocker->blocks) scope.animate(layer.img, {.alpha = 1}, 150ms);
}

void tilemapimagecls::createShotOrb() { addOrb(layers.gridDspgrp).toBack(); }

void tilemapimagecls::snaptest() {
  engine.device.print("snaptest");
  layers.snapshot.toFront();
  drawTrailDot(shape.position({.row = 5, .col = 5}) + Point{0, 25});
  engine.device.print("FBSnapUpdate");
  SnapFade();
}

void tilemapimagecls::GridTest() {
  scope.after(1000ms, [this] {
    if (!gameending()) GridTest();
  });
}

void tilemapimagecls::memTest() {
  scope.every(15s, [this] {
    for (const Cell cell : shape.columnsDown)
      if (!tiles[cell]->blocked && !isHeld(cell)) destroyOccupant(occupant(cell));
  });
}

std::array<std::string, 2> tilemapimagecls::printMem() const {
  return {fmt::format("MemUsage: {}", engine.device.memoryInUse() / 1024),
          fmt::format("TexMem: {}", static_cast<double>(engine.device.textureMemoryInUse()) / 1e6)};
}

void setspecialcolor(Occupant& tile, std::string_view colour) {
  if (colour == "Red" || colour == "Yellow") tile.skullOrbColor = colour;
}

bool hasCollided(const Node& a, const Node& b) {
  if (!a || !b) return false;
  const Rect first = a.bounds(), second = b.bounds();
  return first.left <= second.right && second.left <= first.right && first.top <= second.bottom &&
         second.top <= first.bottom;
}

double angleBetween(const Node& a, const Node& b) { return degrees(std::atan2(b->y - a->y, b->x - a->x)); }

}  // namespace ossivar::tilemap
