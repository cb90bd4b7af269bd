/*
 * Sets up and tears down the board's view, and places cells in it. The constructor loads the
 * sprite sheets and adds the view's own layer to each of the owner's groups, so that teardown can
 * remove its drawings and leave those groups standing.
 */
#include "board/GUICls.h"

#include "engine/engine.h"
#include "graphics/sheets.h"

namespace ossivar::board {
namespace {

constexpr Size canvasSize{1800, 2850};
constexpr int lavaFrames = 11;

std::vector<NamedSequence> artSequences() {
  return {{"chainbreak", {"chain1", "chain2", "chain3"}, 500ms}, {"middle2", {"middel2"}}};
}

// The frame names run from "lava1" to "lava11".
NamedSequence lavaSequence() {
  NamedSequence lava{"lava", {}, 2000ms};
  for (int frame = 1; frame <= lavaFrames; ++frame) lava.frames.push_back("lava" + std::to_string(frame));
  return lava;
}

}  // namespace

GUICls::GUICls(Engine& engine, Sheets& sheets, particleCLS& P, const ViewOptions& options, LogCls& Log)
    : tilewidth(options.tilewidth),
      tileheight(options.tileheight),
      tilespacing(options.tilespacing),
      numtiles(static_cast<int>(options.sheetinfo.size())),
      crossbonesseed(options.crossbonesseed),
      Log(&Log),
      engine(engine),
      P(P),
      scope(engine),
      artSheet(sheets.spriteSet("sprites.ossivar", artSequences())),
      lavaSheet(sheets.spriteSet("sprites.lava", {lavaSequence()})),
      crossbonesSheet(sheets.spriteSet("sprites.crossbones", skullSequences())) {
  for (const std::string& module : options.sheetinfo)
    myImageSheet.push_back(sheets.spriteSet(module, skullSequences()));
  dspgrp = options.gridGroup.addGroup();
  bgdspgrp = options.bgGroup.addGroup();
  flashDspgrp = options.flashGroup.addGroup();
  // The canvas hangs from the top of the stage and not from the board, so it needs the board's
  // position, which is taken once, here.
  ss = engine.stage.top.addCanvas(canvasSize).at(dspgrp.localToContent());
}

// The destructor calls this as well, so it also runs on a view that was already removed by hand.
void GUICls::removeGUI() {
  isRunning = false;
  scope.end();
  for (const Node& node : std::initializer_list<Node>{dspgrp, bgdspgrp, flashDspgrp, ss}) node.remove();
  myImageSheet.clear();
  artSheet = lavaSheet = crossbonesSheet = {};
  grid = nullptr;
  Log = nullptr;
}

// Rows and columns count from 1. With cells of 100 by 116 and no spacing, row 3, column 2 lies at
// (100, 232).
Point GUICls::centreOf(Cell cell) const {
  return {(cell.col - 1) * (tilewidth + tilespacing), (cell.row - 1) * (tileheight + tilespacing)};
}

Group GUICls::addCellGroup(Cell cell) {
  Group group = dspgrp.addGroup().at(centreOf(cell));
  // The pictures are larger than a cell, and would take touches that are meant for their neighbours.
  group->touchArea = Rect::centred({tilewidth, tileheight});
  return group;
}

}  // namespace ossivar::board
