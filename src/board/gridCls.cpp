/*
 * Builds the cells from the template, holds the state that the other rules share, and takes it all
 * down again. The links to the view and the managers must be set before `createGrid`, and
 * `removeGrid` clears them. In between, swaps and shuffles move tiles with `place` and `exchange`,
 * and guard them with `hold` and `release`.
 */
#include "board/gridCls.h"

#include <fmt/core.h>

#include <algorithm>

#include "board/GUICls.h"
#include "board/LogCls.h"
#include "board/blockersCls.h"
#include "board/clonerCls.h"
#include "board/fireBallCls.h"
#include "board/lavaCls.h"
#include "board/tileCls.h"
#include "board/wildsCls.h"
#include "engine/engine.h"
#include "interface/hudcls.h"

namespace ossivar::board {
namespace {

constexpr Duration moveCheckPeriod = 3000ms;

constexpr std::array<std::pair<char, bool CellRecord::*>, 7> linkLetters{{
    {'t', &CellRecord::top},
    {'a', &CellRecord::topLeft},
    {'b', &CellRecord::topRight},
    {'l', &CellRecord::left},
    {'r', &CellRecord::right},
    {'c', &CellRecord::bottomRight},
    {'d', &CellRecord::bottomLeft},
}};

}  // namespace

gridCls::gridCls(Engine& engine, const GridOptions& gridoptions)
    : gridtemplate(gridoptions.gridtemplate),
      numrows(gridtemplate.rows()),
      numcols(gridtemplate.cols()),
      jokerseed(gridoptions.jokerseed),
      lavaseed(gridoptions.lavaseed),
      GUI(&gridoptions.GUI),
      Log(&gridoptions.LOG),
      Tile(&gridoptions.Tile),
      FireB(&gridoptions.FireB),
      Cloner(&gridoptions.Cloner),
      Wild(&gridoptions.Wild),
      Lava(&gridoptions.Lava),
      Blocker(&gridoptions.Blocker),
      hud(&gridoptions.hudobj),
      endgameCallback(gridoptions.endgameCallback),
      lastAction(engine.calendarSeconds()),
      sounds(gridoptions.soundOn),
      engine(engine),
      scope(engine) {
  touchenabled = true;
}

void gridCls::createGrid() {
  grid = CellArray(numrows, numcols);
  for (const Cell cell : grid.topDown(spawnRow)) buildCell(cell);
  // Needs every cell built, since a wall's picture depends on whether its neighbours are active.
  addEdgeArt();
  loadSounds();
  hud->resetbezel();
  movechktid = scope.every(moveCheckPeriod, [this] { checkformove(); });
  GUI->startSnapshot();
}

void gridCls::buildCell(Cell cell) {
  const TemplateCell& plan = gridtemplate.at(cell);
  // The template's `t` wins, unless it is missing or `code::random`; then `ndx` decides.
  const int index = plan.t.value_or(code::random) == code::random ? plan.ndx : plan.t.value_or(code::random);
  CellRecord& record = grid[cell];

  if (plan.b) {
    record.cellCover = GUI->cellCover(cell);
    record.isCovered = true;
    ++cellCoverCnt;
  }

  record.T = Tile->create(cell, index, static_cast<Power>(plan.pndx), plan.c.has_value(), plan.c.value_or(0));
  // Lets a crossbones that the level starts with count down on the first turn instead of sitting
  // it out.
  record.T->FirstMove = false;
  record.occupied = record.T->occupied;
  record.isBlocked = record.T->isBlocked;
  record.cellactive = index >= 0;
  for (const auto& [letter, link] : linkLetters) record.*link = plan.links(letter);

  if (plan.c) {
    hud->updateBT(++blockcount);
    // Index 10 goes into list 9. Index 11 has no list, and index 0 wraps round to a huge number
    // and fails the test too, yet both are in `blockcount`.
    if (const size_t list = record.T->index - 1; list < chainColours) chainedTiles[list].push_back(cell);
  }
  if (plan.m) {
    // The tile must be in the record by now, because drawing a layer shrinks the picture under it.
    record.Blocks = Blocker->create(cell, *plan.m);
    record.isBlocked = true;
  }
}

void gridCls::loadSounds() {
  const auto load = [this](std::string_view file) { return Sound(engine, fmt::format("audio/{}", file)); };
  soundTable = {load("Bones.wav"),  load("BonesShuffle.wav"), load("Pain.wav"),   load("Chains.wav"), load("Knock.mp3"),
                load("Dragon.mp3"), load("Falling.wav"),      load("sizzle.wav"), load("wind.wav")};
}

void gridCls::removeGrid() {
  // A null view means that the grid has been removed already.
  if (!GUI) return;
  // Stops sparkles, stamps and the canvas fade before their surroundings go.
  GUI->isRunning = false;
  for (CellRecord& record : grid) {
    if (!record.T) continue;  // a fault cut the construction short
    Lava->cleanupLava(record.T->cell());
    GUI->cleanupTile(*record.T);
    GUI->cleanupCover(record.cellCover);
    Blocker->cleanupBlocks(record);
  }
  soundTable = {};
  // Comes before the pointers are cleared, since the timed callbacks work through them.
  scope.end();

  GUI = nullptr;
  Log = nullptr;
  Tile = nullptr;
  FireB = nullptr;
  Cloner = nullptr;
  Wild = nullptr;
  Lava = nullptr;
  Blocker = nullptr;
  hud = nullptr;
  mnu = nullptr;
}

GoalCounters gridCls::goalCounters() const { return {.blockcount = blockcount, .cellCoverCnt = cellCoverCnt}; }

// The spawn row is no part of the play area, so a cell in row 2 has no upper side and a top corner
// yields two cells.
std::vector<Cell> gridCls::sidesOf(Cell cell) const {
  std::vector<Cell> sides;
  for (const Heading heading : {Heading::U, Heading::D, Heading::L, Heading::R})
    if (inPlayArea(cell + heading)) sides.push_back(cell + heading);
  return sides;
}

bool gridCls::isAtRest() const {
  // A pending release check counts as unrest, because it may yet start a fall or a match.
  const bool settling = isInFlight() || collapseactive || releaseCheck;
  const bool firing = FireB->fbcnt > 0 || Cloner->clcnt > 0 || Wild->ballcnt > 0 || Wild->triggerwildcnt > 0;
  return !settling && !firing && Lava->changingcnt == 0 && !shuffling && !anySwapping();
}

bool gridCls::anySwapping() const {
  // Reads the record of empty cells too, so every cell must have one.
  return std::ranges::any_of(grid, [](const CellRecord& record) { return record.T->swapping; });
}

void gridCls::noteAction() { lastAction = engine.calendarSeconds(); }

void gridCls::play(Sound SoundTable::*sound) const {
  if (sounds) (soundTable.*sound).play();
}

// Keeps both directions of the link in step: the cell's tile and the tile's own cell. The cell's
// other flags, such as `occupied`, stay with the cell.
void gridCls::place(const TilePtr& T, Cell cell) {
  grid[cell].T = T;
  T->setCell(cell);
}

// Taken by value on purpose: the first `place` overwrites a slot of the grid, and a reference to
// that slot would then name the wrong tile.
void gridCls::exchange(TilePtr A, TilePtr B) {
  const Cell cellOfA = A->cell();
  place(A, B->cell());
  place(B, cellOfA);
}

void gridCls::hold(TileRecord& T) {
  T.swapping = true;
  T.touchenabled = false;
  grid[T.cell()].isBlocked = true;
}

// Opens the cell where the tile stands now. If a pair has changed places since `hold`, releasing
// both still opens both cells.
void gridCls::release(TileRecord& T) {
  T.swapping = false;
  // The cell stays blocked, so that nothing else claims a tile on its way out.
  if (T.matched || !T.removeCompleted) return;  // its removal has taken over
  T.touchenabled = true;
  grid[T.cell()].isBlocked = false;
}

void gridCls::trace(Cell cell, std::string_view label) {
  // The text is formatted only while the log is capturing.
  if (Log->capture) Log->writeLog(&grid[cell], fmt::format("{}{}:{}", label, cell.row, cell.col));
}

}  // namespace ossivar::board
