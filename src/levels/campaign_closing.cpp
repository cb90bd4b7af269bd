// Levels 21 to 30: the last new pieces, and the known ones combined.
#include "levels/level_design.h"

namespace ossivar {

// Lists the last chapter's designs in playing order. `scenemaps::campaign` appends them to the
// table after the opening and middle chapters, so a level's place comes from its position here and
// not from the number in its comment; inserting or moving an entry shifts those behind it. The two
// boards alternate, beginning with `Grid`. Grid levels set a `jokerseed` and no bonus scores or
// intro, while tile map levels set an intro and two bonus scores, which rise from `score`: Ice
// House has 1500, 2300 and 2750.
std::vector<LevelDesign> closingLevels() {
  using enum BoardKind;
  using namespace tasks;
  // The score goal is not listed among `tasks`: `goalsOf` makes it from `score`, puts it first and
  // fills the slots behind it. Twin Towers gets "Score 170 points" and then its two tasks; Grave
  // Cross, with a `crossbonesseed` above 0, gets "Score 200 before a bomb blows". Named fields
  // must keep the order in which the struct declares them. Each picture has ten rows of nine
  // cells, parted by spaces, with "_" at both ends. In grid pictures the leading digits run from 2
  // to 6 for five skulls, and to 7 in Labyrinth, which lists six.
  return {
      // 21. Twin Towers: a prisoner in each tower and plates on the bridge.
      {.board = Grid,
       .skulls = {10, 13, 14, 15, 17},
       .tasks = {clearCovers, clearChains},
       .record = {.jokerseed = 60, .score = 170, .moves = 16},
       .picture = R"(
        _ v   v   v   v   v   v   v   _
        _ #   2   6   #   6   2   #   _
        _ 5   2c9 4   #   4   2c9 5   _
        _ 4   5   2   #   2   5   4   _
        _ 3   3   5   #   5   3   3   _
        _ 6   2   3   5   3   2   6   _
        _ 4=  6=  2=  5=  2=  6=  4=  _
        _ 6=  4=  3=  4=  3=  4=  6=  _
        _ 6   5   6   5c9 6   5   6   _
        _ _   _   _   _   _   _   _   _)"},

      // 22. Ice House: fire breaks the glass covers, while lava balls hide their colours.
      {.board = TileMap,
       .skulls = {2, 5, 11, 12, 26},
       .tasks = {clearGlass},
       .record = {.score = 1500,
                  .bonus1 = 2300,
                  .bonus2 = 2750,
                  .moves = 20,
                  .intromsg = "Only power skulls break glass covers. Each lava ball hides a skull that still matches.",
                  .crystal = true,
                  .blocktilesSeed = 25},
       .picture = R"(
        _ _   _   v   v   v   _   _   _
        _ _   _   .   .   .   _   _   _
        _ _   .:r .   .   .   .:l _   _
        _ .:r .   .   .   .   .   .:l _
        _ .   .-  .   .x  .   .-  .   _
        _ .   .   .|  .   .|  .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ _   .g  .   .   .   .g  _   _
        _ _   _   .g  .g  .g  _   _   _)"},

      // 23. Coffin: lava at its head and foot, and a cross of plates on the lid.
      {.board = Grid,
       .skulls = {17, 19, 20, 21, 23},
       .tasks = {clearCovers},
       .record = {.jokerseed = 70, .lavaseed = 9, .score = 240, .moves = 16},
       .picture = R"(
        _ v  v  v  v  v  v  v  _
        _ #  #  6  2  6  #  #  _
        _ #  3  4  3= 4  3  #  _
        _ L  5= 5= 4= 5= 5= L  _
        _ 6  2  4  3= 4  2  6  _
        _ 6  2  3  6= 3  2  6  _
        _ #  4  2  3= 2  4  #  _
        _ #  6  5= 4= 5= 6  #  _
        _ #  #  5  L  5  #  #  _
        _ _  _  _  _  _  _  _  _)"},

      // 24. Belfry: a great skull swings on several chains, and each fireball breaks one.
      {.board = TileMap,
       .skulls = {16, 17, 18, 21, 22},
       .tasks = {{"Bring down the great skull", GoalType::FreeHangingSkulls}},
       .record = {.score = 1400,
                  .bonus1 = 2150,
                  .bonus2 = 2650,
                  .moves = 25,
                  .intromsg = "Each fireball that strikes the great skull breaks one of its chains. Bring it down!",
                  .crystal = true},
       .fittings = {.HSC = {{.column = 5, .chains = 3, .force = 20}}},
       .picture = R"(
        _ _    _    _    _    _    _    _    _
        _ _    _    _    _    _    _    _    _
        _ _    _    .:b  .:b  .:b  _    _    _
        _ _    .:b  .|:b .|:b .|:b .:b  _    _
        _ _    .:b  .:b  .x:b .:b  .:b  _    _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ W    W    W    W    W    W    W    _)"},

      // 25. Grave Cross: chains on its arms, and crossbones falling.
      {.board = Grid,
       .skulls = {2, 5, 11, 12, 26},
       .tasks = {clearChains},
       .record = {.jokerseed = 50, .crossbonesseed = 35, .score = 200, .moves = 18},
       .picture = R"(
        _ v   v   v   v   v   v   v   _
        _ #   #   3   5   3   #   #   _
        _ #   #   3   6   3   #   #   _
        _ 3c7 6   2   4   2   6   3c7 _
        _ 2   2   6   4   6   2   2   _
        _ 2   6   4   5   4   6   2   _
        _ #   #   3   5   3   #   #   _
        _ #   #   5   6   5   #   #   _
        _ #   3c7 5c9 3   5c9 3c7 #   _
        _ _   _   _   _   _   _   _   _)"},

      // 26. River Styx: two streams flow past each other over a plated bed.
      {.board = TileMap,
       .skulls = {17, 19, 20, 21, 23},
       .tasks = {clearCovers},
       .record = {.score = 800,
                  .bonus1 = 1050,
                  .bonus2 = 1350,
                  .moves = 13,
                  .intromsg = "Here the skulls flow sideways. Clear every steel plate.",
                  .FlameBlocker = 14,
                  .crystal = true},
       .picture = R"(
        _ _    _    _    _    _    _    _    _
        _ _    _    _    _    _    _    _    _
        _ W    .:l  .:l  .:l  .:l  .:l  _    _
        _ W    .=:l .=:l .=:l .=:l .=:l .:l  _
        _ W    .=:l .=:l .=:l .=:l .=:l .:l  _
        _ W    .=:l .=:l .=:l .=:l .=:l .:l  _
        _ .:r  .=:r .=:r .=:r .=:r .=:r W    _
        _ .:r  .=:r .=:r .=:r .=:r .=:r W    _
        _ .:r  .=:r .=:r .=:r .=:r .=:r W    _
        _ _    .:r  .:r  .:r  .:r  .:r  W    _)"},

      // 27. Labyrinth: six colours, with chains under layers.
      {.board = Grid,
       .skulls = {1, 3, 4, 5, 11, 26},
       .tasks = {{"Blast through to every chain", GoalType::ClearChains}},
       .record = {.jokerseed = 25, .score = 280, .moves = 22},
       .picture = R"(
        _ v     v     v     v     v     v     v     _
        _ #     3     5     4     5     3     #     _
        _ 7     #     2     6     2     #     7     _
        _ 2     5:ab  7     2     7     5:ab  2     _
        _ 4     3     6     3c2m2 6     3     4     _
        _ 7     J     5     6     5     J     7     _
        _ 4     6     5c2m1 2     5c2m1 6     4     _
        _ 2     3     7     4     7     3     2     _
        _ #     7     4     #     4     7     #     _
        _ _     _     _     _     _     _     _     _)"},

      // 28. Castle Keep: battlements above, and knockers and thick armour around a glass court.
      {.board = TileMap,
       .skulls = {15, 16, 17, 20, 23},
       .tasks = {clearChains, clearGlass},
       .record = {.score = 850,
                  .bonus1 = 1200,
                  .bonus2 = 1450,
                  .moves = 18,
                  .intromsg = "Storm the keep! Break the knockers, the armour and every chain, and shatter the glass.",
                  .crystal = true},
       .fittings = {.CK = {CastleKnocker::over({9, 2}, 5), CastleKnocker::over({9, 7}, 5)}},
       .picture = R"(
        _ _      _      _      _      _      _      _      _
        _ _      _      _      W      _      _      _      _
        _ W      _      W      .      W      _      W      _
        _ .      W      .      .      .      W      .      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .u     .u     .u     .      .      _
        _ .      .      .u     .u     .u     .      .      _
        _ .      .      .      .      .      .      .      _
        _ .c2    .c2    .      .      .      .c2    .c2    _
        _ .c2:tr .c2:tr .c2m4  .c2m5  .c2m4  .c2:tl .c2:tl _)"},

      // 29. Crown: lava, crossbones and chains guard its plated band.
      {.board = Grid,
       .skulls = {2, 3, 5, 7, 26},
       .tasks = {clearCovers, clearChains},
       .record = {.jokerseed = 40, .lavaseed = 6, .crossbonesseed = 40, .score = 450, .moves = 23},
       .picture = R"(
        _ v     v     v     v     v     v     v     _
        _ 6     #     #     4     #     #     6     _
        _ 3     2     #     3     #     2     3     _
        _ 5     6     2     4     2     6     5     _
        _ 6     2     3     4     3     2     6     _
        _ 5     4     2     3     2     4     5     _
        _ 5     5=    6=    3=    6=    5=    5     _
        _ 4     5     5     2     5     5     4     _
        _ L     6c4   6     4c4m1 6     6c4   L     _
        _ _     _     _     _     _     _     _     _)"},

      // 30. Portal: free the two hanging skulls while lava creeps towards the last crystal.
      {.board = TileMap,
       .skulls = {1, 26, 3, 4, 5},
       .tasks = {keepCrystals, {"Free both hanging skulls", GoalType::FreeHangingSkulls}},
       .record = {.score = 1000,
                  .bonus1 = 1600,
                  .bonus2 = 2050,
                  .moves = 25,
                  .intromsg =
                      "The last crystal skull! Keep the lava from it, and free both hanging skulls with fireballs.",
                  .crystal = true},
       .fittings = {.HS = {4, 6}},
       .picture = R"(
        _ _    _    _    _    _    _    _    _
        _ _    _    _    _    _    _    _    _
        _ L    .:b  _    _    _    .:b  L    _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:lr .:b  .:b  .:b  _
        _ .:b  .|:b .:b  C    .:b  .|:b .:b  _
        _ .:b  .:b  .|:b .:b  .|:b .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ W    W    W    W    W    W    W    _)"},
  };
}

}  // namespace ossivar
