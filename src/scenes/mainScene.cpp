#include "scenes/mainScene.h"

#include <algorithm>

#include "graphics/particleCLS.h"
#include "interface/theme.h"

namespace ossivar {
namespace {

constexpr Size painting{900, 3000};
constexpr double currentTokenY = 600;  // from the top of the view, once the map has scrolled

}  // namespace

MapScene::MapScene(Game& game)
    : MenuScene(game),
      zoom(std::max({1.0, screen.width() / painting.width, screen.height() / painting.height})),
      map(engine, view.addGroup().at(screen.left, screen.top).scaled(zoom),
          {0, 0, screen.width() / zoom, screen.height() / zoom}, painting.height),
      vibrateOn(gameSettings.vibrateOn) {
  map.content.addImage("images/ovmap.jpg", painting).anchored(0, 0);
  yieldToMenu(map);
  const SpriteSet art = tokenArt(game.sheets);
  for (int level = 1; level <= tokenCount; ++level) addToken(level, art);
  buildMenu({.right = "Settings", .bottom = "Hide"});
  setHandleOnPlate();
  addEditorSwitch();
}

// Over the painting the bare bones of the handle pass for part of it, a sign on a tower or a fence among the trees. On
// a dark plate with a brass rim they read as a control, as they do against the stone of the other screens.
void MapScene::setHandleOnPlate() {
  constexpr Size plate{100, 62};  // in the menu's frame, around the handle's bones
  mnuobj->handlePlate = mnuobj->mnugroup.addRect(plate, 18)
                            .at(mnuobj->openarrow.position())
                            .colored(theme::night)
                            .withAlpha(0.85)
                            .stroked(3, theme::brass);
  mnuobj->handlePlate.toBack();
}

void MapScene::addToken(int level, const SpriteSet& art) {
  tokens.push_back(MapToken::forLevel(map.content, art, level, gameSettings.scenes[level]));
  const Group group = tokens.back().group.withAlpha(0);
  scope.after(3000ms + 100ms * level, [group] { group->alpha = 1; });
  scope.onTouch(group, [this, level](const Touch& touch) { return onTokenTouch(level, touch), true; });
}

void MapScene::didShow() {
  game.P.EmitterDspgrp = map.content;
  const MapToken& current = token(std::clamp(gameSettings.slideIndex, 1, tokenCount));
  map.scrollTo(currentTokenY / zoom - current.group->y, 2000ms, [this, disc = current.disc] {
    disc.play("pulse");
    mnuobj->showMnuBars();
  });
}

void MapScene::onTokenTouch(int level, const Touch& touch) {
  if (starting) return;
  const MapToken& touched = token(level);
  if (touch.began()) pressToken(touched);
  if (engine.input.focus() != touched.group) return;
  if (editing)
    dragToken(touched, touch);
  else if (touch.finished())
    startLevel(level);
}

void MapScene::pressToken(const MapToken& pressed) {
  engine.input.setFocus(pressed.group);
  grabbedAt = pressed.group.position();
  pressed.disc->blend = Blend::Add;
  pressed.group.toFront();
  if (vibrateOn) engine.device.vibrate();
}

void MapScene::startLevel(int level) {
  starting = true;
  scope.animate(token(level).group, {.scale = 2}, 500ms, [this, level] {
    token(level).group.setScale(MapToken::restingScale);
    goToLevel(level, fade(250ms));
  });
}

void MapScene::onaftermenuclosed(const std::string& label) {
  if (label == "Settings") changeScene("settings", {SceneEffect::SlideUp, 500ms});
}

}  // namespace ossivar
