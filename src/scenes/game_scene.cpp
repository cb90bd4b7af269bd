/*
 * Gives scenes their shared ways of leaving, picking a level and loading pictures and sounds.
 * `leaving` guards every exit: the first change sets it, hiding sets it too, and showing clears
 * it.
 */
#include "scenes/game_scene.h"

#include <algorithm>
#include <utility>

#include "graphics/particleCLS.h"
#include "levels/scenemaps.h"

namespace ossivar {

GameScene::GameScene(Game& game)
    : Scene(game.engine),
      game(game),
      engine(game.engine),
      gameSettings(game.utility.gameSettings),
      screen(engine.screen.visible()),
      centre(screen.centre()) {}

void GameScene::willHide() {
  // Also covers a scene hidden by other means, so a late callback cannot start a change.
  leaving = true;
  // The catalogue outlives this scene, so its group is let go here.
  game.P.EmitterDspgrp = {};
  game.Particles.cleanUp();
}

void GameScene::changeScene(const std::string& name, Passage passage, SceneParameters parameters) {
  if (leaving) return;
  engine.scenes.gotoScene(name, passage.effect, passage.time, std::move(parameters));
  leaving = true;
}

void GameScene::goToLevel(int number, Passage passage) {
  // Checked before the lookup, because `level` throws for an unknown number.
  const bool exists = number <= Utility::MaxScenes && game.scenemaps.hasLevel(number);
  changeScene(exists ? game.scenemaps.level(number).scene : "endGame", passage, {{"slideIndex", number}});
}

Image GameScene::addBackground(std::string_view file, Size size) {
  // Never shrinks: a 990 by 1425 screen enlarges a 900 by 1425 picture by 1.1.
  const double cover = std::max({1.0, screen.width() / size.width, screen.height() / size.height});
  return view.addImage(file, size).at(centre).scaled(cover);
}

Image GameScene::addCrypt(Effect effect) { return addBackground("images/BG2.jpg", {900, 1425}).withEffect(effect); }

Sound GameScene::loadSound(std::string_view file) const { return gameSettings.soundOn ? Sound(engine, file) : Sound(); }

int GameScene::levelIn(const SceneParameters& parameters) const {
  const int wanted = numberIn(parameters, "slideIndex").value_or(1);
  return game.scenemaps.hasLevel(wanted) ? wanted : 1;
}

}  // namespace ossivar
