#include "tilemap/tileFactoryCls.h"

#include "engine/engine.h"
#include "tilemap/board_art.h"

namespace ossivar::tilemap {
namespace {

std::vector<NamedSequence> factorySequences() {
  std::vector<NamedSequence> sequences = skullSequences();
  sequences.push_back({"flamec", {"flamec"}});
  sequences.push_back({"flameon", {"skull", "flamea", "flameb", "flamec"}, 1000ms, 1});
  sequences.push_back({"flameoff", {"flamec", "flameb", "flamea", "skull"}, 1000ms, 1});
  return sequences;
}

}  // namespace

tileFactoryCls::tileFactoryCls(Engine& engine, Sheets& sheets, const std::vector<std::string>& SI,
                               const std::vector<std::string>& imagesheets, const CellMetrics& metrics,
                               const GridTemplate& tilemaptemplate)
    : engine(engine),
      scope(engine),
      myImageSheet(colourSets(sheets, SI, imagesheets, factorySequences())),
      metrics(metrics),
      tilemaptemplate(deepcopy(tilemaptemplate)) {}

void tileFactoryCls::createTile(Cell cell, int idx, Power pidx) {
  const std::optional<int> type = tilemaptemplate.at(cell).t;
  const int colour = idx == code::randomColour ? engine.random.between(1, static_cast<int>(myImageSheet.size())) : idx;
  const SpriteSet& sheet = myImageSheet.at(colour - 1);

  const auto tile =
      std::make_shared<Tile>(OccupantKind::Tile, cell, engine.stage.top.addGroup().at(metrics.position(cell)));
  tile->index = colour;
  tile->pidx = pidx;
  tile->ttype = type;
  tile->tileimage = tile->dspgrp.addSprite(sheet, "skull");
  tile->dspgrp->touchArea = Rect::centred(metrics.size());
  scope.onTouch(tile->dspgrp, [this, tile](const Touch& touch) { return listener(*tile, touch), true; });
  tiles.push_back(tile);
}

void tileFactoryCls::listener(Tile& tile, const Touch& touch) {
  if (touch.began() && tile.touchenabled) {
    LastTouch = engine.calendarSeconds();
    tile.inTouch = true;
    tile.swipe.begin(touch);
    engine.input.setFocus(tile.dspgrp);
    tile.toFront();
    tile.setBlend(Blend::Add);
  } else if (touch.moved() && tile.inTouch) {
    tile.dspgrp.moveBy(tile.swipe.step(touch) * 0.1);
  } else if (touch.finished()) {
    const Point home = metrics.position(tile.cell);
    tile.trans.cancel();
    tile.trans = scope.animate(tile.dspgrp, {.x = home.x, .y = home.y}, 100ms);
    if (tile.swipe.end(touch)) tile.inswipe = true;
    tile.setBlend(Blend::Normal);
    tile.inTouch = false;
    engine.input.releaseFocus();
  }
}

}  // namespace ossivar::tilemap
