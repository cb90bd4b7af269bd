/*
 * Runs a tile-map level that can be played repeatedly without leaving the scene. `start` builds a
 * board, `quit` settles the result and shows it, and the closing of that message opens the end
 * page. `endLevel` marks a play as judged and links the two.
 */
#include "scenes/memChk.h"

#include <utility>

#include "engine/particles.h"

namespace ossivar {
namespace {

constexpr int levelWithStarTip = 10;

}  // namespace

MemoryCheckScene::MemoryCheckScene(Game& game, const SceneParameters& parameters)
    : TileMapScene(
          game, parameters,
          {.toMap = {SceneEffect::SlideLeft, 500ms}, .toLevelEnd = {SceneEffect::FromTop, 500ms}, .toBonus = {}}) {
  hudobj->setCallback(HudEvent::Bonus1, [this] {
    if (level == levelWithStarTip)
      showmsg(MessageCommand::OpenMsg, "Score three stars to unlock hidden crystal level.", MessageOption::Hero, false);
  });
  mnuobj->open(MenuPage::Begin);
}

MemoryCheckScene::~MemoryCheckScene() { engine.device.print("memChk-scene:destroy"); }

void MemoryCheckScene::didShow() { game.Particles.startUpdate(); }

void MemoryCheckScene::start() {
  endLevel = false;
  buildBoard({-325, -450}, {80, 96});
  hudobj->startTime();
}

void MemoryCheckScene::quit() {
  // The exchange sets the flag and returns its old value. The first call of a play judges it; a
  // repeated call can at most open the end page, so a failed play costs one life, not two.
  if (std::exchange(endLevel, true)) {
    // If the result left while the pause page was up, the end page could not open then.
    if (!mnuobj->showsMessage()) mnuobj->open(MenuPage::EndLevel, level);
    return;
  }
  const bool passed = judge();
  if (passed) {
    recordPass(Utility::MaxScenes);
    progress().star = hudobj->bonusperiod;
  } else {
    --gameSettings.lives;
  }
  game.utility.saveSettings();
  showmsg(MessageCommand::OpenMsg, passed ? "Well done! You PASSED." : "You FAILED, better luck next time.",
          MessageOption::Result, true);
}

void MemoryCheckScene::onaftermsgclosed(MessageOption option) {
  // A result leads on to the end page, while the other two messages interrupt a play and hand the
  // board back.
  if (option == MessageOption::Result) mnuobj->open(MenuPage::EndLevel, level);
  if (option == MessageOption::Hero || option == MessageOption::Reaper) enableBoard();
}

void MemoryCheckScene::goToLevelEnd() {
  changeScene("nextScene", exits.toLevelEnd, {{"slideIndex", gameSettings.slideIndex}});
}

}  // namespace ossivar
