// What is written down about a play of a level: in the player's progress, and in the counts that all players share.
#pragma once

#include <array>

#include "levels/scenemaps.h"

namespace ossivar {

class Parse;
struct GoalCounters;

/// Puts the score among the five best, after any that equal it.
void insertTopScore(std::array<int, 5>& scores, int score);

/// Which goals the end page is to show as met. The menu must have judged `goals` already.
std::array<bool, 3> goalFlags(const Goals& goals, int finalScore, const GoalCounters& board);

/// Adds one play to the level's statistics. It goes on after the scene has gone, and a failure is not reported.
void recordPlay(Parse& parse, int level, bool passed);

}  // namespace ossivar
