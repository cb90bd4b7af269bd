/*
 * Turns the choice made on the end page into the next scene. After level 7, "Next" plays 8 and
 * "Retry" plays 7, each behind an interstitial; "Map" skips the advertisement.
 */
#include "scenes/nextScene.h"

#include "services/ads.h"

namespace ossivar {

LevelEndScene::LevelEndScene(Game& game, const SceneParameters& parameters)
    : MenuScene(game), level(levelIn(parameters)) {
  addCrypt();
  buildMenu({});
}

void LevelEndScene::onaftermenuclosed(const std::string& label) {
  if (label == "Next") advertiseAndPlay(level + 1);
  if (label == "Retry") advertiseAndPlay(level);
  if (label == "Map") goToMap(fade(250ms));
}

void LevelEndScene::advertiseAndPlay(int number) {
  game.ads.showInterstitial(game.interstitialAppID);
  goToLevel(number, fade(250ms));
}

}  // namespace ossivar
