// Levels 11 to 20: each brings a new piece.
#include "levels/level_design.h"

namespace ossivar {

std::vector<LevelDesign> middleLevels() {
  using enum BoardKind;
  using enum GoalType;
  return {
      // 11. Dungeon: prisoners chained along the floor.
      {.board = TileMap,
       .skulls = {2, 3, 5, 7, 26},
       .tasks = {ClearChains},
       .record = {.score = 400,
                  .bonus1 = 500,
                  .bonus2 = 600,
                  .moves = 16,
                  .intromsg = "Every skull you match loosens a chain of its own colour. Break them all!"},
       .picture = R"(
        _ _   _   _   _   _   _   _   _
        _ _   _   _   _   _   _   _   _
        _ W   W   W   W   W   W   W   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ 1c5 .   .   .   .   .   1c5 _
        _ 2c5 3c5 4c5 5c8 4c5 3c5 2c5 _)"},

      // 12. Vault: only fire and jokers peel the layers that lie on its plates.
      {.board = Grid,
       .skulls = {16, 17, 18, 21, 22},
       .tasks = {ClearCovers},
       .record = {.jokerseed = 15, .score = 300, .moves = 22, .crystal = true},
       .picture = R"(
        _ v    v    v    v    v    v    v    _
        _ #    6    3    4    3    6    #    _
        _ 5    5    4    2    4    5    5    _
        _ 2    6    2    3|   2    6    2    _
        _ 3    J    6    5    6    J    3    _
        _ 4    3    6    4    6    3    4    _
        _ 2-   2    3m1= 5m2= 3m1= 2    2-   _
        _ 5    3    4    6    4    3    5    _
        _ #    2    4    5    4    2    #    _
        _ _    _    _    _    _    _    _    _)"},

      // 13. Furnace: spawners spit flame blockers among the skulls.
      {.board = TileMap,
       .skulls = {2, 3, 5, 7, 26},
       .record = {.score = 500,
                  .bonus1 = 620,
                  .bonus2 = 750,
                  .moves = 18,
                  .intromsg = "Flames match nothing. Match skulls beside them to put them out, and score 500 points.",
                  .FlameBlocker = 10},
       .picture = R"(
        _ _ _ _ _ _ _ _ _
        _ _ _ W W W _ _ _
        _ _ W . . . W _ _
        _ W . . . . . W _
        _ . . . F . . . _
        _ . . F . F . . _
        _ . F . . . F . _
        _ . . . . . . . _
        _ . . . . . . . _
        _ _ . . . . . _ _)"},

      // 14. Volcano: lava creeps up from the crater, and matches beside it drive it back.
      {.board = Grid,
       .skulls = {14, 15, 17, 20, 23},
       .record = {.lavaseed = 4, .score = 300, .moves = 20},
       .picture = R"(
        _ v v v v v v v _
        _ # # 2 6 2 # # _
        _ # 4 3 5 3 4 # _
        _ # 2 3 2 3 2 # _
        _ 4 5 5 2 5 5 4 _
        _ 6 6 2 6 2 6 6 _
        _ 3 4 5 3 5 4 3 _
        _ 4 5 4 L 4 5 4 _
        _ 6 5 L L L 5 6 _
        _ _ _ _ _ _ _ _ _)"},

      // 15. Gallows: skulls rise from below, under a hanging skull that only a fireball reaches.
      {.board = TileMap,
       .skulls = {2, 5, 11, 12, 26},
       .tasks = {FreeHangingSkulls},
       .record =
           {.score = 400,
            .bonus1 = 500,
            .bonus2 = 600,
            .moves = 22,
            .intromsg =
                "Only a fireball frees a hanging skull. Match four in the column under it, then set that skull off!",
            .crystal = true},
       .fittings = {.HS = {5}},
       .picture = R"(
        _ _    _    _    _    _    _    _    _
        _ _    _    _    _    _    _    _    _
        _ _    .:b  .:b  .:b  .:b  .:b  _    _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .|:b .:b  .|:b .:b  .:b  _
        _ .:b  .|:b .:b  .x:b .:b  .|:b .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ W    W    W    W    W    W    W    _)"},

      // 16. Crossroads: crossbones count down, and a match beside one defuses it.
      {.board = Grid,
       .skulls = {3, 4, 6, 8, 26},
       .record = {.jokerseed = 40, .crossbonesseed = 25, .score = 300, .moves = 20},
       .picture = R"(
        _ v v v v v v v _
        _ 2 4 # # # 4 2 _
        _ 5 4 5 3 5 4 5 _
        _ 2 6 X 5 X 6 2 _
        _ # 6 4 5 4 6 # _
        _ # 2 3 4 3 2 # _
        _ 6 3 X 6 X 3 6 _
        _ 3 2 6 5 6 2 3 _
        _ 5 2 # # # 2 5 _
        _ _ _ _ _ _ _ _ _)"},

      // 17. Gatehouse: two knockers and a row of armour bar the way.
      {.board = TileMap,
       .skulls = {10, 17, 18, 21, 23},
       .tasks = {ClearChains},
       .record = {.score = 400,
                  .bonus1 = 500,
                  .bonus2 = 600,
                  .moves = 22,
                  .intromsg = "Match beside the knockers and the armour to break them, then break every chain.",
                  .crystal = true},
       .fittings = {.CK = {CastleKnocker::over({8, 2}, 4), CastleKnocker::over({8, 7}, 4)}},
       .picture = R"(
        _ _   _   v   v   v   _   _   _
        _ _   _   .   .   .   _   _   _
        _ .:r .:r .   .   .   .:l .:l _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .   .   .   .   .   .   .   _
        _ .c1 .c1 .   .   .   .c1 .c1 _
        _ .c1 .c1 .   .   .   .c1 .c1 _
        _ _   _   .m2 .m3 .m2 _   _   _)"},

      // 18. Hourglass: the sand runs through the neck and spreads sideways.
      {.board = Grid,
       .skulls = {1, 2, 5, 9, 11},
       .tasks = {ClearCovers},
       .record = {.jokerseed = 25, .score = 300, .moves = 24},
       .picture = R"(
        _ v   v   v   v   v   v   v   _
        _ 2   6   3   4   3   6   2   _
        _ 2   5   4   3   4   5   2   _
        _ #   5   5   4   5   5   #   _
        _ #   #   6   4   6   #   #   _
        _ #   #   5   2   5   #   #   _
        _ #   3:r 6   4   6   3:l #   _
        _ 2:r 3=  6=  5=  6=  3=  2:l _
        _ 5   6=  3=  6=  3=  6=  5   _
        _ _   _   _   _   _   _   _   _)"},

      // 19. Well of Souls: a race against the clock, with the skulls welling up.
      {.board = TileMap,
       .skulls = {14, 15, 16, 17, 20},
       .record = {.seconds = 90,
                  .score = 500,
                  .bonus1 = 620,
                  .bonus2 = 750,
                  .moves = 60,
                  .intromsg = "Be quick! Score 500 points in 90 seconds."},
       .picture = R"(
        _ _   _   _   _   _   _   _   _
        _ _   _   .:b .:b .:b _   _   _
        _ _   .:b .:b .:b .:b .:b _   _
        _ .:b .:b .:b .:b .:b .:b .:b _
        _ .:b .:b .:b .:b .:b .:b .:b _
        _ .:b .:b .:b .:b .:b .:b .:b _
        _ .:b .:b .:b .:b .:b .:b .:b _
        _ .:b .:b .:b .:b .:b .:b .:b _
        _ W   .:b .:b .:b .:b .:b W   _
        _ _   W   W   W   W   W   _   _)"},

      // 20. Shrine: lava wells up in the corners, and must not reach the crystal skull.
      {.board = TileMap,
       .skulls = {3, 4, 7, 26, 1},
       .tasks = {KeepCrystals},
       .record = {.score = 400,
                  .bonus1 = 500,
                  .bonus2 = 600,
                  .moves = 16,
                  .intromsg =
                      "Lava spreads with every move. Match beside it to cool it, and keep it from the crystal skull!",
                  .crystal = true},
       .picture = R"(
        _ _ _ _ _ _ _ _ _
        _ _ _ W W W _ _ _
        _ W W . . . W W _
        _ . . . . . . . _
        _ . . . . . . . _
        _ . . . . . . . _
        _ . . . . . . . _
        _ . . . . . . . _
        _ . . . . . . . _
        _ L . . C . . L _)"},
  };
}

}  // namespace ossivar
