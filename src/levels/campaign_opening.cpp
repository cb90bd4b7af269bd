// Levels 1 to 10: the five lessons, then the first steps on the tile-map board.
#include "levels/level_design.h"

namespace ossivar {

std::vector<LevelDesign> openingLevels() {
  using enum BoardKind;
  using namespace tasks;
  return {
      // 1. Doorstep: three colours in pairs, so that a line of three is everywhere and brings others down.
      {.board = Grid,
       .skulls = {1, 26, 3, 4, 5},
       .record = {.image = "skull6a.png",
                  .score = 150,
                  .bonus1 = 200,
                  .bonus2 = 300,
                  .moves = 10,
                  .intromsg = "Swipe to match three or more skulls. Score 150 points in 10 moves!"},
       .picture = R"(
        _ v  v  v  v  v  v  v  _
        _ #  5  2  5  2  5  #  _
        _ 4  4  2  4  2  4  4  _
        _ 2  5  4  5  4  5  2  _
        _ 2  2  4  5  4  2  2  _
        _ 4  4  2  4  2  4  4  _
        _ 5  5  2  4  2  5  5  _
        _ 5  2  5  2  5  2  5  _
        _ #  4x 5  2* 5  4x #  _
        _ _  _  _  _  _  _  _  _)"},

      // 2. Great Hall: lines of four wait for one swipe; the flame skulls bring its high target within reach.
      {.board = Grid,
       .skulls = {1, 26, 3, 4, 5},
       .record = {.image = "skull22a.png",
                  .score = 900,
                  .bonus1 = 1000,
                  .bonus2 = 1200,
                  .moves = 30,
                  .intromsg = "Match four or more to create special skulls. Score 900 points in 30 moves!"},
       .picture = R"(
        _ v  v  v  v  v  v  v  _
        _ 6  2  6  4  6  2  6  _
        _ 2  2  4  2  4  2  2  _
        _ 2  4  2  6  2  4  2  _
        _ 4  4  6  4  6  4  4  _
        _ 2  6  4  2  4  6  2  _
        _ 4  6  4  2  4  6  4  _
        _ 4* 2  6  4  6  2  4* _
        _ 2* 4  4* 6* 4* 4  2* _
        _ _  _  _  _  _  _  _  _)"},

      // 3. Urn: power skulls stand in pairs, ready to be swapped.
      {.board = Grid,
       .skulls = {1, 26, 3, 4, 5},
       .record = {.image = "skull8a.png",
                  .score = 400,
                  .bonus1 = 500,
                  .bonus2 = 600,
                  .moves = 30,
                  .intromsg = "Score 400 points in 30 moves."},
       .picture = R"(
        _ v  v  v  v  v  v  v  _
        _ 3  5  4  2  4  5  3  _
        _ #  5  6  5  6  5  #  _
        _ 4  6- 3| 6  3| 6- 4  _
        _ 2  3  2  4  2  3  2  _
        _ 6  2  5  3  5  2  6  _
        _ 4  5x 4- 2  4- 5x 4  _
        _ #  6  6  3  6  6  #  _
        _ #  #  5  3  5  #  #  _
        _ _  _  _  _  _  _  _  _)"},

      // 4. Hearthstone: plates in the middle, where matches come easily.
      {.board = Grid,
       .skulls = {3, 4, 6, 8, 26},
       .tasks = {clearCovers},
       .record = {.score = 140, .moves = 22},
       .picture = R"(
        _ v  v  v  v  v  v  v  _
        _ #  #  6  2  6  #  #  _
        _ #  5  6  2= 6  5  #  _
        _ 2  3  4= 6= 4= 3  2  _
        _ 4  5= 3= 4= 3= 5= 4  _
        _ 3  6= 5= 2= 5= 6= 3  _
        _ 5  3  4= 3= 4= 3  5  _
        _ #  2  6  4= 6  2  #  _
        _ #  #  4  5  4  #  #  _
        _ _  _  _  _  _  _  _  _)"},

      // 5. Jester's Shield: jokers stand beside pairs, and more drop in.
      {.board = Grid,
       .skulls = {2, 3, 5, 7, 26},
       .record = {.jokerseed = 40, .score = 300, .moves = 15, .crystal = true},
       .picture = R"(
        _ v v v v v v v _
        _ 2 3 # 5 # 3 2 _
        _ 4 5 6 4 6 5 4 _
        _ 3 J 6 2 6 J 3 _
        _ 3 6 4 5 4 6 3 _
        _ 2 5 4 2 4 5 2 _
        _ 6 J 2 5 2 J 6 _
        _ # 3 2 5 2 3 # _
        _ # # 4 6 4 # # _
        _ _ _ _ _ _ _ _ _)"},

      // 6. Crypt Door: the first tile-map board, with nothing in the way.
      {.board = TileMap,
       .skulls = {14, 15, 16, 17, 20},
       .record = {.score = 800,
                  .bonus1 = 1400,
                  .bonus2 = 1950,
                  .moves = 15,
                  .intromsg = "In the crypt your multiplier never falls back. Score 800 points in 15 moves!"},
       .picture = R"(
        _ _   _   v   v   v   _   _   _
        _ _   _   .   .   .   _   _   _
        _ _   .:r .   .   .   .:l _   _
        _ .:r .   .   .   .   .   .:l _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _)"},

      // 7. Iron Heart: a heart of plates.
      {.board = TileMap,
       .skulls = {17, 19, 20, 21, 23},
       .tasks = {clearCovers},
       .record = {.score = 900,
                  .bonus1 = 1450,
                  .bonus2 = 2000,
                  .moves = 17,
                  .intromsg = "Match skulls on the steel plates to clear every one."},
       .picture = R"(
        _ _   _   v   v   v   _   _   _
        _ _   _   .   .   .   _   _   _
        _ .:r .:r .   .   .   .:l .:l _
        _ .   .=  .=  .   .=  .=  .   _
        _ .   .=  .=  .=  .=  .=  .   _
        _ .   .=  .=  .=  .=  .=  .   _
        _ .   .   .=  .=  .=  .   .   _
        _ _   .   .   .=  .   .   _   _
        _ _   _   .   .   .   _   _   _)"},

      // 8. Necklace: each chain breaks when a skull of its colour burns.
      {.board = Grid,
       .skulls = {1, 2, 5, 9, 11},
       .tasks = {clearChains},
       .record = {.score = 120, .moves = 18, .crystal = true},
       .picture = R"(
        _ v   v   v   v   v   v   v   _
        _ #   6   #   #   #   6   #   _
        _ 2   4   5   4   5   4   2   _
        _ 2c3 5   3   6   3   5   2c3 _
        _ 3   2   5   6   5   2   3   _
        _ 3   4c4 2   5   2   4c4 3   _
        _ 6   4   6   3   6   4   6   _
        _ 2   3   2c5 4   2c5 3   2   _
        _ #   4   2   4c6 2   4   #   _
        _ _   _   _   _   _   _   _   _)"},

      // 9. Rose Window: a ring of glass under the skulls.
      {.board = TileMap,
       .skulls = {10, 15, 19, 22, 23},
       .tasks = {clearGlass},
       .record = {.score = 550,
                  .bonus1 = 900,
                  .bonus2 = 1200,
                  .moves = 14,
                  .intromsg = "Match skulls on the glass to shatter every pane."},
       .picture = R"(
        _ _   _   v   v   v   _   _   _
        _ _   _   .   .   .   _   _   _
        _ _   .:r .u  .u  .u  .:l _   _
        _ .:r .u  .   .   .   .u  .:l _
        _ .   .u  .   .u  .   .u  .   _
        _ .   .u  .   .   .   .u  .   _
        _ .   .   .u  .u  .u  .   .   _
        _ _   .   .   .   .   .   _   _
        _ _   _   .   .   .   _   _   _)"},

      // 10. Great Skull: skulls slide in under its eyes and nose, and its teeth are plated.
      {.board = Grid,
       .skulls = {1, 26, 3, 4, 5},
       .tasks = {clearCovers},
       .record = {.jokerseed = 60, .score = 200, .moves = 20, .crystal = true},
       .picture = R"(
        _ v     v     v     v     v     v     v     _
        _ #     6     6     3     6     6     #     _
        _ 4     4     2     5     2     4     4     _
        _ 5     #     3     2     3     #     5     _
        _ 2=    3=:ab 3     6     3     3=:ab 2=    _
        _ 6=    4=    5     #     5     4=    6=    _
        _ #     5     4     6:ab  4     5     #     _
        _ #     2=    2=    4=    2=    2=    #     _
        _ #     3=    4=    5=    4=    3=    #     _
        _ _     _     _     _     _     _     _     _)"},
  };
}

}  // namespace ossivar
