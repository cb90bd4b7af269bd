/*
 * Makes the board's pieces as one unit and answers the level scene through it. The pieces refer to
 * one another in circles, so they are constructed first, linked by pointer second, and only then
 * are the cells built. `cells` turns the grid's records into plain values for the caller.
 */
#include "board/board.h"

#include "board/GUICls.h"
#include "board/LogCls.h"
#include "board/blockersCls.h"
#include "board/clonerCls.h"
#include "board/fireBallCls.h"
#include "board/gridCls.h"
#include "board/lavaCls.h"
#include "board/tileCls.h"
#include "board/wildsCls.h"
#include "interface/menucls.h"
#include "levels/scenemaps.h"

namespace ossivar::board {

struct Board::Parts {
  explicit Parts(const BoardSetup& setup)
      : mnu(setup.mnu),
        LOG(setup.engine),
        GUI(setup.engine, setup.sheets, setup.P,
            {.gridGroup = setup.gridGroup,
             .flashGroup = setup.flashGroup,
             .bgGroup = setup.bgDspgrp,
             .sheetinfo = setup.level.sheetinfo,
             .crossbonesseed = setup.level.crossbonesseed},
            LOG),
        FireB(setup.engine, GUI, LOG),
        Cloner(setup.engine, GUI, LOG),
        Lava(setup.engine, GUI, LOG),
        Wild(setup.engine, GUI, LOG, Lava),
        Blocker(setup.engine, GUI, LOG),
        Tile(setup.engine, GUI, LOG, setup.hud, FireB, Cloner, Lava, Blocker),
        Grid(setup.engine, {setup.gridtemplate, GUI, LOG, Tile, FireB, Cloner, Wild, Lava, Blocker, setup.hud,
                            setup.level.jokerseed, setup.level.lavaseed, setup.soundOn, setup.endgameCallback}) {
    // Each of these points at something made later than its holder. They are raw pointers into
    // this object, so it must keep its address.
    FireB.Tile = Wild.Tile = Lava.Tile = &Tile;
    Tile.grid = GUI.grid = FireB.grid = Cloner.grid = Wild.grid = Lava.grid = Blocker.grid = &Grid;
    LOG.grid = &Grid.grid;
    mnu.grid = &Grid;
    Grid.mnu = &mnu;
  }

  ~Parts() {
    // Another board may have taken the menu over already; its link must stay.
    if (mnu.grid == &Grid) mnu.grid = nullptr;
    // Goes first, because it clears the cells through the view, the lava and the blockers.
    Grid.removeGrid();
    GUI.removeGUI();
    Tile.removeCLS();
    LOG.removeLog();
    FireB.removeFireB();
    Cloner.removeClonerCLS();
    Wild.removeWildCLS();
    Lava.removeLavaCLS();
    Blocker.removeBlockerCLS();
  }

  menucls& mnu;
  // Construction follows this order, and each member takes references only to those above it:
  // `Wild` needs `Lava`, for example.
  LogCls LOG;
  GUICls GUI;
  fireBallCls FireB;
  clonerCls Cloner;
  lavaCls Lava;
  wildsCls Wild;
  blockersCls Blocker;
  tileCls Tile;
  gridCls Grid;
};

// The cells wait for the links, which building them uses. If it throws, the parts are still
// destroyed.
Board::Board(const BoardSetup& setup) : parts(std::make_unique<Parts>(setup)) { grid().createGrid(); }

Board::~Board() = default;

void Board::endGame() { grid().endGame(grid().endgameCallback); }

void Board::exitGame() { grid().exitGame(); }

BoardFace& Board::face() { return grid(); }

gridCls& Board::grid() { return parts->Grid; }

bool Board::isIdle() const { return parts->Grid.takesSwipes() && parts->Grid.isAtRest(); }

std::vector<CellSight> Board::cells() const {
  const gridCls& board = parts->Grid;
  std::vector<CellSight> sights;
  for (const Cell cell : board.grid.topDown(gridCls::firstmaprow)) {
    const CellRecord& record = board.grid[cell];
    const TileRecord& tile = *record.T;
    // An emptied cell keeps its last tile's record. If that was a vertical power of index 3, the
    // cell is reported as `code::empty` with power 0; a negative index goes through unchanged.
    const bool holdsSkull = record.occupied && tile.index > 0;
    sights.push_back({.cell = cell,
                      .centre = parts->GUI.dspgrp.localToContent(parts->GUI.centreOf(cell)),
                      .active = record.cellactive,
                      .index = holdsSkull || tile.index < 0 ? tile.index : code::empty,
                      .pidx = holdsSkull ? static_cast<int>(tile.pidx) : 0,
                      .free = board.takesSwipes() && record.isFree(),
                      .chains = tile.chainCnt,
                      .layers = static_cast<int>(record.Blocks.size()),
                      .covered = record.isCovered,
                      .lava = tile.inLava,
                      .countdown = holdsSkull ? tile.countdown : 0});
  }
  return sights;
}

}  // namespace ossivar::board
