#include "scenes/endGame.h"

namespace ossivar {
namespace {

constexpr const char* completionMessage =
    "Congratulations, you have completed all the levels! Ossivar thanks you for helping to find the missing crystal "
    "skulls. But the task is not yet complete. More levels are coming soon.";

}  // namespace

GameCompleteScene::GameCompleteScene(Game& game) : MenuScene(game) {
  addCrypt();
  buildMenu({.left = "Map"});
}

void GameCompleteScene::didShow() {
  // Leaving to the left has given the menu a top label, which a second visit must not offer.
  mnuobj->toptext.setText("");
  mnuobj->showmessage(completionMessage);
}

void GameCompleteScene::onaftermenuclosed(const std::string& label) {
  if (label == "Map") goToMap(fade(500ms));
}

}  // namespace ossivar
