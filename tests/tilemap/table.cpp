/*
 * Writes small boards as text and plays them in tests with a real board and head-up display on a
 * rig. `patternedBoard` makes the text, `ones` prepares changes for it, and the `Table`
 * constructor reads the text into a board. Two board callbacks feed the counters and the list of
 * first occupants that the constructor, `finish` and `cleared` rely on. Gestures go through the
 * rig, and `settle` and `finish` return what its `waitUntil` answers.
 */
#include "tilemap/table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ossivar::tilemap {
namespace {

std::string patternedBoard(const Changes& changes, std::string_view defaultLinks) {
  std::string picture;
  for (int row = 1; row <= 8; ++row) {
    picture += "_";
    for (int col = 2; col <= 8; ++col) {
      // The colour moves on by 1 along a row and by 2 down a column, modulo 5, so neighbours
      // always differ. Row 2 starts at 2 + (2 + 4) % 5 = 3 and goes on with 4, 5, 6, 2.
      std::string token = row == 1 ? "v" : std::to_string(2 + (col + 2 * row) % 5);
      for (const auto& [cell, change] : changes)
        if (cell == Cell{row, col}) token = change.front() == '+' ? token.append(change, 1) : change;
      // A token that brings its own ":" keeps its links.
      if (token.find(':') == std::string::npos) token += defaultLinks;
      picture += " " + token;
    }
    picture += " _\n";
  }
  return picture;
}

}  // namespace

Changes ones(const std::vector<Cell>& cells, Changes more) {
  // Each goes in front, because `patternedBoard` applies changes in order: a later "+x" for the
  // same cell then turns the "1" into "1x" instead of being overwritten.
  for (const Cell cell : cells) more.insert(more.begin(), {cell, "1"});
  return more;
}

std::string calmBoard(const Changes& changes) { return patternedBoard(changes, ""); }
std::string stillBoard(const Changes& changes) { return patternedBoard(changes, ":"); }

// `liveAtFirst` is counted once `view` exists but before the HUD and the board do, so
// `leaksWhenDestroyed` compares against a state without those two.
Table::Table(std::string_view picture, const TableOptions& options)
    : rig({.seed = options.seed}),
      sheets(rig.engine.assets.folder),
      utility(rig.engine),
      P(rig.engine.particles),
      view(rig.engine.stage.scenes.addGroup()),
      origin(utility.centerX - 400, utility.centerY - 510),
      liveAtFirst(rig.engine.liveCounts()) {
  if (options.settings) options.settings(utility);
  rig.engine.particles.startUpdate();
  hud.emplace(rig.engine, sheets, utility, view);
  hud->reset(0s, options.moves, 100, 200, 300, "Level");
  hud->show();
  hud->setCallback(HudEvent::NoMoves, [this] { board->endGame(); });

  std::vector<std::string> colours = {"sprites.skull1", "sprites.skull26", "sprites.skull3", "sprites.skull4",
                                      "sprites.skull5", "sprites.skull6",  "sprites.skull7"};
  colours.resize(options.colours);
  board = std::make_unique<tilemapimagecls>(
      BoardContext{rig.engine, sheets, utility, P},
      BoardSetup{.dspgrp = view,
                 .flashDspgrp = view.addGroup(),
                 .tilemaptemplate = readTemplate(BoardKind::TileMap, picture, options.fittings),
                 .gridx = origin.x,
                 .gridy = origin.y,
                 .sheetinfo = colours,
                 .blocktilesSeed = options.blocktilesSeed,
                 .blocktilesmoves = options.blocktilesmoves,
                 .level = options.level});
  board->hud = &*hud;
  board->FlameBlockers = options.flameBlockers;
  hud->dspgrp.toFront();
  // Both callbacks are in place before `reset`, so that no event it leads to goes uncounted.
  board->setCallback(BoardEvent::EndGame, [this] { ++endings; });
  board->setCallback(BoardEvent::OnAfterGridReset, [this] {
    ++resets;
    board->enabletouch();
    for (const Cell cell : board->shape.playCells) firstOccupants.push_back(board->occupant(cell));
  });
  board->reset();
  if (options.begin) rig.waitUntil([this] { return resets > 0; });
}

Table::~Table() {
  for (const std::string& fault : rig.faults) ADD_FAILURE() << fault;
}

std::set<Cell> Table::cleared() const {
  std::set<Cell> cells;
  for (const OccupantPtr& occupant : firstOccupants)
    if (occupant->destroyed) cells.insert(occupant->cell);
  return cells;
}

int Table::timesPlayed(std::string_view sound) const {
  return static_cast<int>(std::ranges::count(rig.device.sounds, sound));
}

CellView Table::viewOf(Cell cell) const {
  const std::vector<CellView> views = board->cells();
  return *std::ranges::find(views, cell, &CellView::cell);
}

void Table::swipe(Cell cell, Direction direction, Duration time) {
  const Step step = Step::towards(direction);
  rig.swipe(centre(cell), centre(cell) + Point{step.cols, step.rows} * 60, time);
}

void Table::swap(Cell cell, Direction direction) {
  swipe(cell, direction);
  rig.wait(200ms);
}

bool Table::settle() {
  return rig.waitUntil([this] { return board->isIdle(); });
}

bool Table::finish() {
  return rig.waitUntil([this] { return endings > 0; });
}

bool Table::leaksWhenDestroyed() {
  // The board goes first, because it holds a plain pointer to the HUD.
  board->destroy();
  hud->destroy();
  return rig.engine.liveCounts() != liveAtFirst || rig.engine.particles.emitterCount() > 0 ||
         rig.device.soundsLoaded > 0;
}

}  // namespace ossivar::tilemap
