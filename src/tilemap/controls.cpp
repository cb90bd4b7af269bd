// The power-up controls under the board, which show in debug mode only, and the gifts that stock them.
#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "interface/theme.h"
#include "shell/utility.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {
namespace {

constexpr int extraMoves = 5;
constexpr const char* shuffleImage = "images/shuffle.png";
constexpr const char* timeImage = "images/timerewind.png";

}  // namespace

void tilemapimagecls::Control::enable() {
  enabled = true;
  // The blend only shows the state; `spend` looks at `enabled` alone.
  image->blend = Blend::Normal;
}

void tilemapimagecls::Control::disable() {
  enabled = false;
  image->blend = Blend::Multiply;
}

void tilemapimagecls::Control::setCount(int count) {
  cnt = count;
  cnttxt.setText(count);
}

void tilemapimagecls::buildControls() {
  layers.controlDspgrp = setup.dspgrp.addGroup().at(utility.centerX, utility.screenBottom - 50);
  // The controls are built even when they are hidden, so `awardgift` can count into them in either
  // case.
  layers.controlDspgrp->visible = utility.Debug;
  GameSettings& settings = utility.gameSettings;

  controls.shuffleControl = addControl(shuffleImage, 0, settings.tileshufflers, [this] { onShuffleTap(); });
  // The callbacks name the member and not the value that `addControl` returns, so they see later
  // changes to its count and state.
  controls.timeControl = addControl(timeImage, -60, settings.timerewinders, [this] {
    if (spend(controls.timeControl, utility.gameSettings.timerewinders)) raise(BoardEvent::RewindTime);
  });
  controls.movesControl = addControl("images/moves.png", 60, settings.movescontrol, [this] {
    if (spend(controls.movesControl, utility.gameSettings.movescontrol)) addmoves(extraMoves);
  });
}

tilemapimagecls::Control tilemapimagecls::addControl(std::string_view image, double x, int count, Callback onTap) {
  const Group group = layers.controlDspgrp.addGroup().at(x, 0);
  Control control{group.addImage(image, {50, 60}), group.addText("", theme::text(12))};
  control.setCount(count);
  if (count <= 0) control.disable();
  // The comma expression runs the callback and then answers true, whatever the callback did.
  scope.onTap(control.image, [onTap = std::move(onTap)](const Touch&) { return onTap(), true; });
  return control;
}

// Shuffles cost nothing: the control only dims until one is over.
void tilemapimagecls::onShuffleTap() {
  // Only the look changes here: `enabled` stays as it was, unlike in `spend`.
  controls.shuffleControl.image->blend = Blend::Multiply;
  const bool swapping = std::ranges::any_of(tiles, [](const OccupantPtr& tile) { return tile->inswipe; });
  if (swapping || isShuffling() || gameended()) return;
  status = BoardStatus::Shuffling;
  if (hud) hud->showmsg("Shuffling");
  shuffle();
}

// Each serves once on a board.
bool tilemapimagecls::spend(Control& control, int& stock) {
  if (!control.enabled) return false;
  // Disabled before anything else, so a second tap gets false and takes nothing. With 3 in stock,
  // the control and the settings both drop to 2 and are saved.
  control.disable();
  control.setCount(control.cnt - 1);
  stock = control.cnt;
  utility.saveTable(utility.gameSettings, "Ossivar.json");
  return true;
}

void tilemapimagecls::awardgift(Cell cell) {
  GameSettings& settings = utility.gameSettings;
  // Raises the shown count and the stock together, as `spend` later copies the one over the other.
  // It does not enable the control, so one already used on this board stays spent.
  const auto restock = [](Control& control, int& stock) {
    control.setCount(control.cnt + 1);
    ++stock;
  };
  const auto rise = [&](std::string_view file, Size size) {
    // The picture starts at double size over the cell, rises by 200 and fades to half, and is
    // removed after four seconds. The callback holds its own handle to it, since `rise` has
    // returned long before.
    const Image gift = layers.gridDspgrp.addImage(file, size).at(shape.position(cell)).scaled(2);
    scope.animate(gift, {.y = gift->y - 200, .alpha = 0.5}, 4000ms, [gift] { gift.remove(); });
  };

  switch (engine.random.between(1, 3)) {
    case 1: restock(controls.timeControl, settings.timerewinders); return rise(timeImage, {25, 30});
    case 2:
      ++settings.lives;
      if (hud) hud->addlife();
      return rise("images/heart.png", {35, 40});
    default: restock(controls.shuffleControl, settings.tileshufflers); return rise(shuffleImage, {35, 40});
  }
}

}  // namespace ossivar::tilemap
