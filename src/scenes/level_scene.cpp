/*
 * Ties the HUD, the menu and the messages of a level into one flow, and leaves the board itself to
 * the virtual methods. buildHudAndMenu has to run before didShow, since the handlers use the HUD
 * and the menu unchecked. From then on control comes in through callbacks: a HUD event winds the
 * board down, a closed page is dispatched by its label, and a closed message by its option. Once
 * endLevel is set, the intro is no longer shown.
 */
#include "scenes/level_scene.h"

#include "engine/particles.h"
#include "services/parse.h"

namespace ossivar {

LevelScene::LevelScene(Game& game, const SceneParameters& parameters, const Exits& exits)
    : MenuScene(game), level(levelIn(parameters)), sceneparms(game.scenemaps.level(level)), exits(exits) {
  // What the start page, the board and the HUD show from "Play" on, made ready while the scene comes in and the
  // player reads the start page.
  for (const std::string& sheet : sceneparms.imagesheets) view.prefetch(sheet);
  for (const char* art : {"images/startpage.png", "sprites/ossivar.png", "sprites/ossivar1.png"}) view.prefetch(art);
}

// The menu holds the HUD, so it has to go first.
LevelScene::~LevelScene() { mnuobj.reset(); }

void LevelScene::announceVisit() {
  game.parse.logEvent("Level", {{"levels", std::to_string(level)}}, {});
  failSound = loadSound("audio/TWBPain.wav");
  passSound = loadSound("audio/Gloria.wav");
}

void LevelScene::buildHudAndMenu(const Group& hudParent) {
  hudobj.emplace(engine, game.sheets, game.utility, hudParent);
  hudobj->hide();
  for (const HudEvent event : {HudEvent::EndTime, HudEvent::NoMoves})
    hudobj->setCallback(event, [this] { windDown(); });

  // The menu receives the HUD's address, so hudobj must be filled by now and must not be emplaced
  // again while the menu lives.
  buildMenu({.right = "Start", .left = "Menu"}, &*hudobj);
  mnuobj->setstartparms(sceneparms.Title, std::chrono::seconds(sceneparms.seconds), sceneparms.moves, sceneparms.score,
                        gameSettings.lives, sceneparms.goals, level);
}

void LevelScene::didShow() {
  game.Particles.startUpdate();
  mnuobj->open(MenuPage::Begin);
}

void LevelScene::resetHud(double bonus1, double bonus2) {
  hudobj->setlives(gameSettings.lives);
  hudobj->reset(std::chrono::seconds(sceneparms.seconds), sceneparms.moves, sceneparms.score, bonus1, bonus2,
                sceneparms.Title);
}

void LevelScene::raiseHudAndMenu() const {
  // The one raised last ends in front, so the menu covers the HUD.
  hudobj->dspgrp.toFront();
  mnuobj->mnugroup.toFront();
}

void LevelScene::onbeforemenuopen(MenuPage page) {
  game.utility.saveSettings();
  hudobj->pauseTime();
  // The Begin page comes before a play, after Retry as well, so the HUD's time, moves and score
  // are set afresh here.
  if (page == MenuPage::Begin) resetHud(sceneparms.bonus1, sceneparms.bonus2);
}

// Several labels share an action, hence the pairs. A label that is not listed does nothing.
void LevelScene::onaftermenuclosed(const std::string& label) {
  if (label == "Play" || label == "Start") start();
  if (label == "Quit" || label == "Restart") quit();
  if (label == "Unpause" || label == "Continue") resume();
  if (label == "Map" || label == "Menu") goToMap(exits.toMap);
  if (label == "Retry") mnuobj->open(MenuPage::Begin);
  if (label == "Next" || label == "Next Adventure") goToLevelEnd();
}

void LevelScene::resume() {
  hudobj->resumeTime();
  hudobj->show();
}

void LevelScene::goToLevelEnd() { changeScene("nextScene", exits.toLevelEnd, {{"slideIndex", level}}); }

void LevelScene::showmsg(MessageCommand cmd, const std::string& msg, MessageOption option, bool autoclose) {
  if (cmd == MessageCommand::OpenMsg)
    mnuobj->showmessage(msg, option, autoclose);
  else
    mnuobj->hidemessage();
}

void LevelScene::onaftergridreset() {
  // The intro would take the place of the result, and with it the way out of the level.
  if (!endLevel) showmsg(MessageCommand::OpenMsg, sceneparms.intromsg, MessageOption::Intro, false);
}

void LevelScene::onaftermsgclosed(MessageOption option) {
  switch (option) {
    case MessageOption::EndLevel: return windDown();
    case MessageOption::Result: return leaveLevel();
    case MessageOption::Intro: return onIntroClosed();
    default: return enableBoard();
  }
}

void LevelScene::onIntroClosed() {
  // The clock is started when the intro is closed, not when it opens, so reading it takes no
  // playing time.
  hudobj->startTime();
  mnuobj->showMnuBars();
}

}  // namespace ossivar
