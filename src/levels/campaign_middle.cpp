// Levels 11 to 20: each brings a new piece.
#include "levels/level_design.h"

namespace ossivar {

// The list is built afresh on each call. An entry's board decides which tokens its picture may
// use: `J`, `X` and `#` are bases of the grid board, `W`, `F` and `C` of the tile-map board.
// Changing `.board` alone therefore makes `readTemplate` refuse the picture, or read a base such
// as `L` or a link such as `:b` in another sense. Every picture here is 10 rows of 9 tokens with
// holes down both edge columns, and a row that differs in length from the first is refused. The
// tile-map levels carry two rising bonus scores and an intro text; the grid levels carry neither.
std::vector<LevelDesign> middleLevels() {
  using enum BoardKind;
  using namespace tasks;
  // Designators must keep the order in which the struct declares its members, so a new field goes
  // in its declared place. In a token the base comes first and the links last: `2c6:tr` in level
  // 11 is code 2 under six chains, refilled from the top and the right. Fittings count rows and
  // columns from 1, as the picture does: in level 17 the knocker over {8, 2} covers columns 2 and
  // 3 of rows 8 and 9, which are the four `.c2` cells on the left, so those cells and the knocker
  // must move together.
  return {
      // 11. Dungeon: prisoners chained along the floor.
      {.board = TileMap,
       .skulls = {1, 3, 5, 11, 26},
       .tasks = {clearChains},
       .record = {.score = 600,
                  .bonus1 = 1000,
                  .bonus2 = 1400,
                  .moves = 15,
                  .intromsg = "Every skull you match loosens a chain of its own colour. Break them all!"},
       .picture = R"(
        _ _      _      _      _      _      _      _      _
        _ _      _      _      _      _      _      _      _
        _ W      W      W      W      W      W      W      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ 1c4    .      .      .      .      .      1c4    _
        _ 2c6:tr 1c5    2c4    3c9    2c4    1c5    2c6:tl _)"},

      // 12. Vault: only fire and jokers peel the layers that lie on its plates.
      {.board = Grid,
       .skulls = {16, 17, 18, 21, 22},
       .tasks = {{"Blast out the buried plates", GoalType::ClearCovers}},
       .record = {.jokerseed = 50, .score = 600, .moves = 15, .crystal = true},
       .picture = R"(
        _ v    v    v    v    v    v    v    _
        _ #    6    3    4    3    6    #    _
        _ 5    5    4    2    4    5    5    _
        _ 2    6    2    3|   2    6    2    _
        _ 3    2    5    4    5    2    3    _
        _ 6    J    4    3    4    J    6    _
        _ 6    3    3    5m2= 3    3    6    _
        _ 5-   6    4m2= 6m3= 4m2= 6    5-   _
        _ #    2    4    5    4    2    #    _
        _ _    _    _    _    _    _    _    _)"},

      // 13. Furnace: spawners spit flame blockers among the skulls.
      {.board = TileMap,
       .skulls = {1, 2, 3, 6, 8},
       .record = {.score = 1050,
                  .bonus1 = 1300,
                  .bonus2 = 1700,
                  .moves = 18,
                  .intromsg = "Flames match nothing. Match skulls beside them to put them out, and score 1050 points.",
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
       .record = {.lavaseed = 10, .score = 200, .moves = 20},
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
       .skulls = {10, 13, 15, 17, 14},
       .tasks = {{"Free the hanging skull", GoalType::FreeHangingSkulls}},
       .record =
           {.score = 1000,
            .bonus1 = 1600,
            .bonus2 = 2050,
            .moves = 20,
            .intromsg =
                "Only a fireball frees a hanging skull. Match four in the column under it, then set that skull off!",
            .crystal = true},
       .fittings = {.HS = {5}},
       .picture = R"(
        _ _    _    _    _    _    _    _    _
        _ _    _    _    _    _    _    _    _
        _ .:b  .:b  _    _    _    .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .|:b .:b  .|:b .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ .:b  .:b  .:b  .:b  .:b  .:b  .:b  _
        _ W    W    W    W    W    W    W    _)"},

      // 16. Crossroads: the four crossbones of the layout carry no count; those that drop in later count down, and a
      // match beside one defuses it.
      {.board = Grid,
       .skulls = {3, 4, 6, 8, 26},
       .record = {.jokerseed = 40, .crossbonesseed = 35, .score = 300, .moves = 20},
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
       .tasks = {clearChains},
       .record = {.score = 800,
                  .bonus1 = 1250,
                  .bonus2 = 1700,
                  .moves = 15,
                  .intromsg = "Match beside the knockers and the armour to break them, then break every chain.",
                  .crystal = true},
       .fittings = {.CK = {CastleKnocker::over({8, 2}, 6), CastleKnocker::over({8, 7}, 6)}},
       .picture = R"(
        _ _      _      v      v      v      _      _      _
        _ _      _      .      .      .      _      _      _
        _ .:r    .:r    .      .      .      .:l    .:l    _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ .      .      .      .      .      .      .      _
        _ .c2    .c2    .      .      .      .c2    .c2    _
        _ .c2:tr .c2:tr .      .      .      .c2:tl .c2:tl _
        _ _      _      .c3m2  .c3m3  .c3m2  _      _      _)"},

      // 18. Hourglass: the sand runs through the neck and spreads sideways.
      {.board = Grid,
       .skulls = {1, 2, 5, 9, 11},
       .tasks = {clearCovers},
       .record = {.jokerseed = 60, .score = 220, .moves = 18},
       .picture = R"(
        _ v    v    v    v    v    v    v    _
        _ #    3=   2=   6=   2=   3=   #    _
        _ 6    5    2    5    2    5    6    _
        _ #    5    4    6    4    5    #    _
        _ #    #    3    2=   3    #    #    _
        _ #    #    4    3=   4    #    #    _
        _ #    4:r  2=   3=   2=   4:l  #    _
        _ 5=:r 4=   6=   2=   6=   4=   5=:l _
        _ 3=   5=   5=   4=   5=   5=   3=   _
        _ _    _    _    _    _    _    _    _)"},

      // 19. Well of Souls: a race against the clock, with the skulls welling up.
      {.board = TileMap,
       .skulls = {14, 15, 16, 17, 20},
       .record = {.seconds = 90,
                  .score = 650,
                  .bonus1 = 800,
                  .bonus2 = 1050,
                  .moves = 60,
                  .intromsg = "Be quick! Score 650 points in 90 seconds."},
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
       .skulls = {3, 4, 5, 11, 26},
       .tasks = {keepCrystals},
       .record = {.score = 850,
                  .bonus1 = 1250,
                  .bonus2 = 1700,
                  .moves = 18,
                  .intromsg =
                      "Lava spreads with every move. A match beside it cools spilt lava, but only stops a source "
                      "spreading. Keep it from the crystal skull!",
                  .crystal = true},
       .picture = R"(
        _ _    _    _    _    _    _    _    _
        _ _    _    W    W    W    _    _    _
        _ W    W    .    .    .    W    W    _
        _ .    .    .    .    .    .    .    _
        _ .    .    .    .    .    .    .    _
        _ .    .    .    .    .    .    .    _
        _ .    .    .    C    .    .    .    _
        _ .    .    .    .:lr .    .    .    _
        _ .    .    .    .    .    .    .    _
        _ L    .    .    .    .    .    L    _)"},
  };
}

}  // namespace ossivar
