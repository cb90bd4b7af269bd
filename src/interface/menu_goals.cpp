// Whether a level was passed: each of its goals, judged against the HUD and the board.
#include <limits>

#include "interface/board_face.h"
#include "interface/hudcls.h"
#include "interface/level_pages.h"
#include "interface/menucls.h"
#include "shell/utility.h"

namespace ossivar {
namespace {

/// The total stops at the most the record can hold rather than overflow.
std::int64_t addedUp(std::int64_t total, int score) {
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  return score > 0 && total > most - score ? most : total + score;
}

bool isCleared(std::optional<int> left) { return left && *left <= 0; }

/// None for a goal that is not judged. A goal whose count the board lacks fails, except that of the hanging skulls.
std::optional<bool> judge(GoalType type, bool targetReached, const GoalCounters& board) {
  switch (type) {
    case GoalType::Score: return targetReached;
    case GoalType::ClearGlass: return isCleared(board.glasscount);
    case GoalType::ClearChains: return isCleared(board.blockcount);
    case GoalType::GearHead: return board.gearheadactivated.value_or(false);
    case GoalType::DropSkulls: return board.skulldrops.value_or(0) > 0;
    case GoalType::ClearCovers: return isCleared(board.cellCoverCnt);
    case GoalType::KeepCrystals: return board.crystalSkulls && board.crystalSkulls->allIntact();
    case GoalType::FreeHangingSkulls:
      if (board.hangingSkulls) return board.hangingSkulls->allFreed();
      break;
    case GoalType::None: break;
  }
  return std::nullopt;
}

}  // namespace

void menucls::updateGameStats(int finalScore, Goals& levelGoals) {
  std::int64_t& skulls = context.utility.gameSettings.skulls;
  skulls = addedUp(skulls, finalScore);

  const bool targetReached = hud && hud->scorestatus == ScoreStatus::Pass;
  const GoalCounters counters = grid ? grid->goalCounters() : GoalCounters{};
  bool passed = true;
  std::array<bool, 3> met{};
  for (size_t k = 0; k < levelGoals.size(); ++k) {
    Goal& goal = levelGoals[k];
    if (const std::optional<bool> verdict = judge(goal.gtype, targetReached, counters)) {
      goal.pass = verdict;
      passed &= *verdict;
    }
    met[k] = goal.pass.value_or(false);
  }
  passed &= endPage->markGoals(met);
  passfail = passed ? Verdict::Pass : Verdict::Fail;
  setCurrentScore(finalScore);
}

}  // namespace ossivar
