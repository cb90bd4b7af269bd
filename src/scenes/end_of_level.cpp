// From the board's last move to the next scene: the verdict, the records, and the way on.
#include <utility>

#include "interface/board_face.h"
#include "scenes/level_records.h"
#include "scenes/level_scene.h"
#include "services/analytics.h"

namespace ossivar {

void LevelScene::endGame() {
  // The first call sets the flag and later ones return, so one play cannot cost two lives or be
  // recorded twice.
  if (std::exchange(endLevel, true)) return;
  // Judging comes first, because it leaves the verdict in `passfail`, which `leaveLevel` reads
  // again.
  const bool passed = judge();

  (passed ? passSound : failSound).play();
  game.analytics.newEvent({.event_id = passed ? "LevelCompleted:Passed" : "LevelCompleted:Failed",
                           .value = static_cast<double>(hudobj->getscore()),
                           .area = sceneparms.Title});
  if (passed)
    recordPass(Utility::MaxScenes - 1);
  else
    --gameSettings.lives;
  recordLastPlay(passed);
  if (hudobj->getmoves() == 0) recordPlay(game.parse, level, passed);
  // Saved before the message opens, so the result does not depend on how the player leaves it.
  game.utility.saveSettings();

  mnuobj->howtoplay.remove();
  showmsg(MessageCommand::OpenMsg, passed ? "PASS" : "FAIL", MessageOption::Result, true);
}

bool LevelScene::judge() {
  mnuobj->updateGameStats(hudobj->getscore(), sceneparms.goals);
  return mnuobj->passfail == Verdict::Pass;
}

void LevelScene::recordPass(int lastToOpen) {
  insertTopScore(progress().scores, hudobj->getscore());
  gameSettings.slideIndex = level + 1;
  // `slideIndex` moves on after every pass, but a level beyond `lastToOpen` is not opened.
  if (level + 1 <= lastToOpen) gameSettings.scenes[level + 1].sceneopen = true;
}

void LevelScene::recordLastPlay(bool passed) {
  LevelProgress& entry = progress();
  // Overwritten by a failed play too, so these fields tell of the last play, not the best one.
  entry.star = hudobj->bonusperiod;
  entry.score = hudobj->getscore();
  entry.pass = passed;
  entry.goals = goalFlags(sceneparms.goals, entry.score, mnuobj->grid->goalCounters());
}

void LevelScene::leaveLevel() {
  // The `crystal` flag makes this branch a one-time reward: a later pass of the same level takes
  // the other way and `skullsfound` stays put.
  if (sceneparms.crystal && !progress().crystal && mnuobj->passfail == Verdict::Pass) {
    ++gameSettings.skullsfound;
    progress().crystal = true;
    game.utility.saveSettings();
    changeScene("skullCircle", exits.toBonus, {{"slideIndex", level}, {"slideaction", "snap"}});
  } else {
    changeScene(level <= Utility::MaxScenes ? "nextScene" : "endGame", exits.toLevelEnd, {{"slideIndex", level}});
  }
}

}  // namespace ossivar
