/*
 * Judges goals and ranks scores from the arguments alone, and counts a play in the backend through
 * a query whose reply decides between creating a record and updating one.
 */
#include "scenes/level_records.h"

#include <algorithm>

#include "interface/board_face.h"
#include "services/parse.h"

namespace ossivar {
namespace {

bool isMet(const Goal& goal, int finalScore, const GoalCounters& board) {
  // The glass goal relies on the verdict already stored in pass, and an unset one counts as not
  // met. A board without the counter for covers, crystals or hanging skulls fails those goals too.
  switch (goal.gtype) {
    case GoalType::Score: return finalScore >= goal.gvalue;
    case GoalType::ClearGlass: return goal.pass.value_or(false);
    case GoalType::ClearChains: return board.blockcount == 0;
    case GoalType::ClearCovers: return board.cellCoverCnt && *board.cellCoverCnt <= 0;
    case GoalType::KeepCrystals: return board.crystalSkulls && board.crystalSkulls->allIntact();
    case GoalType::FreeHangingSkulls: return board.hangingSkulls && board.hangingSkulls->allFreed();
    default: return false;
  }
}

}  // namespace

// The array must already run from high to low. With 90, 70, 50, 30, 10 a score of 60 goes third,
// 50 and 30 move down and 10 drops out.
void insertTopScore(std::array<int, 5>& scores, int score) {
  // Once the score has found its place, each one that it displaces takes the next.
  for (int& kept : scores)
    if (kept < score) std::swap(kept, score);
}

std::array<bool, 3> goalFlags(const Goals& goals, int finalScore, const GoalCounters& board) {
  std::array<bool, 3> flags{};
  std::ranges::transform(goals, flags.begin(), [&](const Goal& goal) { return isMet(goal, finalScore, board); });
  return flags;
}

// The reply handler holds parse by reference, so parse must still exist when the reply comes.
void recordPlay(Parse& parse, int level, bool passed) {
  // Only the object's identity is needed: the counts go up on the server.
  parse.getObjects("Level", {"LevelNo", level}, {}, [&parse, level, passed](const Parse::Reply& reply) {
    if (!reply.ok()) return;
    if (reply.results.empty()) {
      parse.createObject(
          "Level", {{"LevelNo", level}, {"PlayedCnt", 1}, {"PassedCnt", passed ? 1 : 0}, {"FailedCnt", passed ? 0 : 1}},
          {});
      return;
    }
    for (const char* counter : {"PlayedCnt", passed ? "PassedCnt" : "FailedCnt"})
      parse.updateObject("Level", reply.results.front().objectId, {counter}, {});
  });
}

}  // namespace ossivar
