// A grid board under its HUD and menu, as the level scene sets it up, built from a template's picture.
#pragma once

#include <fmt/core.h>

#include <algorithm>

#include "board/board.h"
#include "board/gridCls.h"
#include "graphics/particleCLS.h"
#include "graphics/sheets.h"
#include "interface/hudcls.h"
#include "interface/menucls.h"
#include "playtest/rig/rig.h"
#include "shell/utility.h"
#include "support/services.h"

namespace ossivar::board {

struct Rules {
  int seed = 1;
  int moves = 20;
  // Cuts the list of sheets in PlayedBoard: 5 keeps the joker and the first five skulls. The list
  // has seven skulls, so a larger number would add empty names.
  int colours = 5;
  int jokerseed = 0, lavaseed = 0, crossbonesseed = 0;
  bool soundOn = true;
};

// Members are destroyed in reverse order, so the board goes before the HUD, the menu and the
// groups it was given. It is optional because it is built last, in the constructor's body, and
// because a random game destroys it early.
struct PlayedBoard : playtest::Rig {
  explicit PlayedBoard(std::string_view picture, const Rules& rules = {}) : Rig({.seed = rules.seed}) {
    std::vector<std::string> sheetNames{"joker", "skull1", "skull26", "skull3", "skull4", "skull5", "skull6", "skull7"};
    sheetNames.resize(rules.colours + 1);
    LevelRecord level{.jokerseed = rules.jokerseed, .lavaseed = rules.lavaseed, .crossbonesseed = rules.crossbonesseed};
    level.useSheets(sheetNames);

    engine.particles.startUpdate();
    hud.reset(0s, rules.moves, 150, 200, 300, "Level 1");
    // The lambda looks the board up when it runs, so it can be set before the board exists, but it
    // must not fire while there is none.
    hud.setCallback(HudEvent::NoMoves, [this] { board->endGame(); });
    wait(1s);
    // Taken before the board adds anything, so that an equal count after the board is destroyed
    // means that it left nothing behind.
    liveWithoutBoard = engine.liveCounts();
    board.emplace(BoardSetup{engine, sheets, P, hud, menu, bgGroup, gridGroup, flashGroup, level,
                             readTemplate(BoardKind::Grid, picture), rules.soundOn, [this] { ++endings; }});
    hud.show();
  }

  gridCls& grid() { return board->grid(); }
  CellRecord& cell(Cell at) { return grid().grid[at]; }
  TileRecord& tile(Cell at) { return *cell(at).T; }
  // Cells are 100 wide and 116 high, and the centre of (1,1) is the origin: cell (2,3) lies 200 to
  // the right and 116 down.
  static Point centreOf(Cell at) { return boardOrigin + Point{(at.col - 1) * 100, (at.row - 1) * 116}; }

  void flick(Cell from, Heading heading, Duration time = 50ms) {
    swipe(centreOf(from), centreOf(from + heading), time);
  }
  bool settle() {
    return waitUntil([this] { return board->isIdle(); });
  }
  /// Swipes, and waits for the turn to end.
  bool play(Cell from, Heading heading) {
    flick(from, heading);
    return settle();
  }
  bool waitForEnd(Duration limit = 120s) {
    return waitUntil([this] { return endings > 0; }, limit);
  }
  long timesPlayed(const std::string& sound) const { return std::ranges::count(device.sounds, "audio/" + sound); }

  /// The play rows in the tokens of a template, on one line: " / " parts the rows, "o" is an empty cell, and "~" marks
  /// a skull under lava.
  std::string picture() const {
    std::string text;
    for (const CellSight& sight : board->cells()) {
      // Column 1 marks a new row, so this relies on cells() going row by row, each from the left.
      if (!text.empty()) text += sight.cell.col == 1 ? " / " : " ";
      text += tokenOf(sight);
    }
    return text;
  }

  Sheets sheets{engine.assets.folder};
  particleCLS P{engine.particles};
  Utility utility{engine};
  scenemaps levels;
  ScriptedParse parse;
  RecordingAds ads;
  const Group view = engine.stage.scenes.addGroup();
  const Group bgGroup = view.addGroup().at(boardOrigin), gridGroup = view.addGroup().at(boardOrigin);
  hudcls hud{engine, sheets, utility, view};
  const Group flashGroup = view.addGroup().at(boardOrigin);
  menucls menu{{engine, sheets, utility, levels, parse, ads}, view, {}, &hud};
  std::optional<Board> board;
  LiveCounts liveWithoutBoard;
  int endings = 0;

 private:
  static std::string tokenOf(const CellSight& sight) {
    switch (sight.index) {
      case code::empty: return "o";
      case code::hole: return "_";
      case code::wall: return "#";
      case code::lava: return "L";
    }
    std::string token = sight.index == code::joker        ? "J"
                        : sight.index == code::crossbones ? "X"
                                                          : std::to_string(sight.index);
    // The power's number is its place in the array, from 1 for the "-" to 4 for the "*", and at()
    // throws on a number beyond it. The suffixes must follow in the order the tests write them, as
    // in 2=c2m1.
    token += std::array{"", "-", "|", "x", "*"}.at(sight.pidx);
    if (sight.covered) token += "=";
    if (sight.chains > 0) token += fmt::format("c{}", sight.chains);
    if (sight.layers > 0) token += fmt::format("m{}", sight.layers);
    if (sight.lava) token += "~";
    return token;
  }
};

}  // namespace ossivar::board
