// One seeded game of rough play on a random board: swipes at any moment, held tiles, pauses, and an end that may come
// at any frame. It reports the first promise that the board breaks.
#pragma once

#include <cstdint>
#include <string>

namespace ossivar::board {

struct GameReport {
  std::string broken;  ///< Empty when all went well.
  std::int64_t frames = 0;
  int rests = 0;  ///< How often the board was examined at rest.
};

GameReport playRandomGame(int seed);

}  // namespace ossivar::board
