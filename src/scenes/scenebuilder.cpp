/*
 * Puts the grid board on the scene and passes the level's events on to it. The constructor lays
 * out the layers, the HUD and the menu, and `start` hands them to a new board. Until then `Grid`
 * is null, and winding down, quitting or enabling the board does nothing. The board reports its
 * own end through a callback to `endGame`.
 */
#include "scenes/scenebuilder.h"

#include "interface/board_face.h"
#include "interface/overlays.h"

namespace ossivar {
namespace {

constexpr int lastLevelWithHowToPlay = 5;
constexpr double boardMiddle = 400;  // from its origin; it is kept in the middle of a wide screen

}  // namespace

GridLevelScene::GridLevelScene(Game& game, const SceneParameters& parameters)
    : LevelScene(game, parameters, {.toMap = fade(250ms), .toLevelEnd = fade(250ms), .toBonus = fade(250ms)}),
      background(engine, view, "images/BG2.jpg"),
      soundOn(gameSettings.soundOn) {
  // With `centre.x` at 400 the shift is 0; at 500 the board moves 100 to the right. The three
  // board layers share this origin so that tiles, backing and effects line up.
  const Point origin = board::boardOrigin + Point{centre.x - boardMiddle, 0};
  bgDspgrp = view.addGroup().at(origin);
  gridGroup = view.addGroup().at(origin);
  // Groups stack in the order they are added, so the HUD goes between the tiles and the effects
  // that fly over it.
  const Group hudGroup = view.addGroup();
  flashGroup = view.addGroup().at(origin);
  announceVisit();
  buildHudAndMenu(hudGroup);
  // Fetched early because `start` shows the page as soon as the board is built.
  if (const auto page = howToPlayImage(level); page && level <= lastLevelWithHowToPlay) view.prefetch(*page);
}

void GridLevelScene::didShow() {
  background.start();
  LevelScene::didShow();
}

void GridLevelScene::willHide() {
  background.stop();
  // The page lies outside this scene's own layers, so it is removed explicitly rather than left
  // over the next scene.
  mnuobj->howtoplay.remove();
  LevelScene::willHide();
}

void GridLevelScene::start() {
  // A board that already exists is kept, so a repeated start neither resets the HUD nor discards
  // the play in progress.
  if (Grid) return;
  // Both lie below the target, so the second and third star follow the first at once.
  resetHud(0.25 * sceneparms.score, 0.5 * sceneparms.score);
  hudobj->show();
  Grid = std::make_unique<board::Board>(board::BoardSetup{.engine = engine,
                                                          .sheets = game.sheets,
                                                          .P = game.P,
                                                          .hud = *hudobj,
                                                          .mnu = *mnuobj,
                                                          .bgDspgrp = bgDspgrp,
                                                          .gridGroup = gridGroup,
                                                          .flashGroup = flashGroup,
                                                          .level = sceneparms,
                                                          .gridtemplate = game.scenemaps.templateOf(sceneparms),
                                                          .soundOn = soundOn,
                                                          .endgameCallback = [this] { endGame(); }});
  raiseHudAndMenu();
  if (level <= lastLevelWithHowToPlay) mnuobj->showhowtoplay(level);
}

// The how-to-play page lies above the whole scene, so it has to make way for the menu.
void GridLevelScene::onbeforemenuopen(MenuPage page) {
  if (mnuobj->howtoplay) mnuobj->howtoplay->visible = false;
  LevelScene::onbeforemenuopen(page);
}

void GridLevelScene::resume() {
  // Undoes the hiding done when the menu opened. If the page is already gone, there is nothing to
  // bring back.
  if (mnuobj->howtoplay) mnuobj->howtoplay->visible = true;
  LevelScene::resume();
}

void GridLevelScene::windDown() {
  if (Grid) Grid->endGame();
}

void GridLevelScene::quit() {
  if (Grid) Grid->exitGame();
}

void GridLevelScene::enableBoard() {
  if (Grid) Grid->face().touchenabled = true;
}

}  // namespace ossivar
