/*
 * Builds the tile-map board and controls when it accepts touches. `buildBoard` serves both kinds
 * of scene: it resets the HUD, replaces the board and links it with the HUD and the menu.
 * `TileMapLevelScene` adds the course of a real level: `start` drops the board in, the closing
 * intro releases it, and menus and messages block it meanwhile. `introClosed` records whether play
 * may be resumed.
 */
#include "scenes/scenebuilder2.h"

#include "services/game_centre.h"
#include "tilemap/tilemapcls.h"

namespace ossivar {

TileMapScene::TileMapScene(Game& game, const SceneParameters& parameters, const Exits& exits)
    : LevelScene(game, parameters, exits), flashGroup(view.addGroup()) {
  addCrypt();
  buildHudAndMenu(view);
}

// Defined here, where `tilemapimagecls` is a complete type; the header has just its forward
// declaration, and `unique_ptr` needs the full type to delete the board.
TileMapScene::~TileMapScene() = default;

void TileMapScene::buildBoard(Point origin, Size cell) {
  resetHud(sceneparms.bonus1, sceneparms.bonus2);
  // The menu holds a plain pointer to the board, so it is cleared before the board is destroyed
  // and set again once the new one exists.
  mnuobj->grid = nullptr;
  gridobj.reset();
  if (!flashGroup) flashGroup = view.addGroup();  // the last board took it along

  // The origin is an offset from the middle: with `screenCentreX` at 500, an `origin.x` of -400
  // gives a `gridx` of 100.
  gridobj = std::make_unique<tilemap::tilemapimagecls>(
      tilemap::BoardContext{engine, game.sheets, game.utility, game.P},
      tilemap::BoardSetup{.dspgrp = view,
                          .flashDspgrp = flashGroup,
                          .tilemaptemplate = game.scenemaps.templateOf(sceneparms),
                          .gridx = game.metrics.screenCentreX + origin.x,
                          .gridy = game.metrics.screenCentreY + origin.y,
                          .tilewidth = cell.width,
                          .tileheight = cell.height,
                          .sheetinfo = sceneparms.sheetinfo,
                          .imagesheets = sceneparms.imagesheets,
                          .blocktiles = sceneparms.blocktiles,
                          .blocktilesSeed = sceneparms.blocktilesSeed,
                          .blocktilesmoves = sceneparms.blocktilesmoves,
                          .blocktilesincrement = sceneparms.blocktilesincrement,
                          .level = level});
  gridobj->hud = &*hudobj;
  gridobj->FlameBlockers = sceneparms.FlameBlocker;
  gridobj->mnu = &*mnuobj;
  mnuobj->grid = gridobj.get();
  // The new board was added to the same view, so the HUD and the menu have to be lifted above it
  // again.
  raiseHudAndMenu();
}

void TileMapScene::windDown() {
  if (gridobj) gridobj->endGame();
}

void TileMapScene::enableBoard() {
  if (gridobj) gridobj->enabletouch();
}

void TileMapScene::onbeforemenuopen(MenuPage page) {
  // Touches are cut off before the base class handles the menu, so that none reach the tiles
  // beneath it.
  if (gridobj) gridobj->disabletouch();
  LevelScene::onbeforemenuopen(page);
}

TileMapLevelScene::TileMapLevelScene(Game& game, const SceneParameters& parameters)
    : TileMapScene(game, parameters, {.toMap = fade(500ms), .toLevelEnd = fade(500ms), .toBonus = fade(1000ms)}) {
  announceVisit();
}

void TileMapLevelScene::didShow() {
  systemListener = scope.listen(engine.loop.system, [this](SystemEvent event) { return onSystemEvent(event); });
  TileMapScene::didShow();
}

void TileMapLevelScene::willHide() {
  // Pairs with `didShow`: the scene hears system events just while it is on display.
  systemListener.cancel();
  TileMapScene::willHide();
}

bool TileMapLevelScene::onSystemEvent(SystemEvent event) {
  if (event != SystemEvent::ApplicationStart) return false;
  game.gameCentre.init([](bool) {});
  return true;
}

void TileMapLevelScene::start() {
  if (gridobj) return;
  buildBoard({-400, -510}, {100, 116});
  hudobj->show();
  gridobj->setCallback(tilemap::BoardEvent::EndGame, [this] { endGame(); });
  gridobj->setCallback(tilemap::BoardEvent::OnAfterGridReset, [this] { onaftergridreset(); });
  gridobj->setCallback(tilemap::BoardEvent::RewindTime, [this] { hudobj->setrewindtime(10s); });
  // The reset comes after the callbacks are in place, so that events it raises find their
  // handlers.
  gridobj->reset();
}

void TileMapLevelScene::showmsg(MessageCommand cmd, const std::string& msg, MessageOption option, bool autoclose) {
  if (cmd == MessageCommand::OpenMsg) gridobj->disabletouch();
  TileMapScene::showmsg(cmd, msg, option, autoclose);
}

void TileMapLevelScene::onIntroClosed() {
  // A game that is already ending must not get its touches or its clock back from a late intro.
  if (gridobj->gameending()) return;
  introClosed = true;
  TileMapScene::onIntroClosed();
  // The player may have opened the pause page while the intro was on its way out.
  if (mnuobj->status == MenuStatus::Closed)
    gridobj->enabletouch();
  else
    hudobj->pauseTime();
  gridobj->shuffle(true);
}

void TileMapLevelScene::resume() {
  if (!gridobj) return;
  // A pause during the intro must not open the board early. `onIntroClosed` does that once the
  // message has gone.
  if (introClosed) gridobj->enabletouch();
  gridobj->status = tilemap::BoardStatus::Ready;
  TileMapScene::resume();
}

void TileMapLevelScene::quit() {
  // Unlike `windDown`, a quit passes `true` to the board's `endGame`.
  if (gridobj) gridobj->endGame(true);
}

}  // namespace ossivar
