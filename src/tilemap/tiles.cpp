// Making tiles, and how they look in each type of cell.
#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/fault.h"
#include "interface/theme.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr int fewestBlockTileMoves = 5;

// A tile may have no picture: createTile gives one to reapers, coloured tiles and tiles with
// Power::ThreeStars, and leaves tileimage empty for the rest.
void hideSkull(const Occupant& tile) {
  if (tile.tileimage) tile.tileimage->visible = false;
}

void takeOutOfPlay(Occupant& tile) {
  tile.active = false;
  tile.blocked = true;
}

void addMovesCounter(Occupant& tile, int moves, Point position) {
  tile.movesleft = moves;
  tile.moveslefttxt = tile.dspgrp.addText(std::to_string(moves), theme::text(40)).at(position);
}

}  // namespace

// An index above the number of colours is refused, so the special codes must not lie above it
// either. Index and power are set first, since the picture depends on them, and the cell's look
// comes after the picture, since it may hide it.
OccupantPtr tilemapimagecls::createTile(Cell cell, int idx, Power pidx) {
  const int colours = static_cast<int>(art.myImageSheet.size());
  if (idx > colours) throw Fault(fmt::format("colour {} in a level of {} colours", idx, colours));
  // This changes the board's template itself, so it outlasts the tile, and it is done before
  // dressForCell chooses by the cell's type.
  if (idx == code::growingLava) tilemaptemplate.at(cell).t = static_cast<int>(CellType::GrowingLava);

  OccupantPtr tile = makeOccupant(OccupantKind::Tile, cell);
  tile->index = idx == code::randomColour ? engine.random.between(1, colours) : idx;
  tile->pidx = pidx;

  const bool mayBeOdd = resetstatus == ResetStatus::Done && !tile->special();
  const bool asBlockTile = idx == code::blockTile || (mayBeOdd && engine.random.oneIn(setup.blocktilesSeed));
  // A reaper needs one left to hand out and room on the board: with reapersmax 2 and reapersactive
  // 2 none comes, whatever reapercount says. A reaperrandom of 0 skips the draw and makes one at
  // once.
  if (mayBeOdd && reapers.reapercount > 0 && reapers.reapersactive < reapers.reapersmax &&
      (reapers.reaperrandom == 0 || engine.random.oneIn(reapers.reaperrandom)))
    makeReaper(*tile);
  else if (tile->hasColour())
    tile->tileimage = tile->dspgrp.addSprite(art.myImageSheet[tile->index - 1], "skull");
  else if (pidx == Power::ThreeStars)
    tile->tileimage = tile->dspgrp.addSprite(art.ossivarSheet, "flameblockerc");

  tile->glowOrb = addOrb(tile->dspgrp);
  showPower(*tile);
  dressForCell(tile, asBlockTile);
  listenForSwipes(tile);
  return tile;
}

Image tilemapimagecls::addOrb(const Group& parent) { return parent.addImage("images/orb.png", {96, 96}).hidden(); }

void tilemapimagecls::showPower(Occupant& tile) {
  constexpr std::array auras = {"PWH", "PWV", "PWX"};
  // Stopping the earlier effect first lets this run again on a tile whose power has changed,
  // without two auras at once.
  stopEffect(tile.pwrEmitterName);
  // The subtraction below needs Row to be 1 and the powers up to Diagonal to follow it in the
  // order of auras.
  if (tile.pidx >= Power::Row && tile.pidx <= Power::Diagonal)
    tile.pwrEmitterName = startEffect(auras[static_cast<int>(tile.pidx) - 1], tile.dspgrp, layers.flashDspgrp);
  if (tile.pidx == Power::Flame) tile.play("flame");
}

void tilemapimagecls::dressForCell(const OccupantPtr& tile, bool asBlockTile) {
  const auto coverWithLava = [&](const std::string& sequence) {
    hideSkull(*tile);
    takeOutOfPlay(*tile);
    tile->curtain = tile->dspgrp.addSprite(art.lavaSheet, sequence);
  };

  switch (cellType(tile->cell)) {
    case CellType::Normal:
    case CellType::Bare: break;
    case CellType::Hidden:
      if (asBlockTile)
        makeBlockTile(tile);
      else
        showInCell(*tile);
      break;
    case CellType::FlameCurtain:
      hideSkull(*tile);
      tile->blocked = tile->destroylastrow = true;
      tile->curtain = tile->dspgrp.addImage("images/flamered2.png", shape.size());
      break;
    case CellType::GrowingLava:
      coverWithLava(fmt::format("lava{}", engine.random.between(1, 3)));
      tile->grow = true;
      break;
    case CellType::Lava: coverWithLava(fmt::format("lava{}s", engine.random.between(1, 10))); break;
    default: takeOutOfPlay(*tile); tile->dspgrp->alpha = 0;
  }
}

// An unseen tile can be swiped on the board, but not in the feeding row, which lies behind the head-up display.
void tilemapimagecls::showInCell(const Occupant& occupant) const {
  if (!occupant.dspgrp) return;
  occupant.dspgrp->alpha = cellType(occupant.cell) == CellType::Hidden ? 0 : 1;
  occupant.dspgrp->touchableWhenHidden = occupant.dspgrp->alpha == 0 && shape.inPlay(occupant.cell);
}

void tilemapimagecls::makeBlockTile(const OccupantPtr& tile) {
  hideSkull(*tile);
  tile->destroylastrow = tile->destroynomoves = true;
  tile->curtain = tile->dspgrp.addSprite(art.lavaSheet, "lavabal");
  // Zero means a block tile without a counter. A setting of 3 is raised to 5, so the draw is from
  // 5 to 5; a setting of 9 draws from 5 to 9.
  if (setup.blocktilesmoves != 0) {
    const int most = std::max(setup.blocktilesmoves, fewestBlockTileMoves);
    addMovesCounter(*tile, engine.random.between(fewestBlockTileMoves, most), {});
  }
  tile->rotateStatus = true;
  rotateOn(tile);
}

void tilemapimagecls::rotateOn(const OccupantPtr& tile) {
  // The flag is read only between rounds of two turns, so a tile whose rotateStatus is cleared may
  // go on turning for up to ten seconds.
  if (!tile->rotateStatus) return;
  scope.animate(tile->curtain, {.rotation = 360}, 5000ms, [this, tile] {
    scope.animate(tile->curtain, {.rotation = -360}, 5000ms, [this, tile] { rotateOn(tile); });
  });
}

// Replaces the index that createTile chose and moves one reaper from those left to those active.
// The counts are not checked here, so the caller must have done it, as createTile does.
void tilemapimagecls::makeReaper(Occupant& tile) {
  tile.index = code::reaper;
  tile.blocked = tile.destroylastrow = tile.destroynomoves = true;
  tile.tileimage = tile.dspgrp.addSprite(art.ossivarSheet, "reaper");
  addMovesCounter(tile, engine.random.between(3, 6), {20, 30});
  --reapers.reapercount;
  ++reapers.reapersactive;
}

}  // namespace ossivar::tilemap
