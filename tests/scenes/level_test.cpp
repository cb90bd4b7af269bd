// The level scenes, from the start page to the next scene, and all that is recorded on the way.
#include "interface/board_face.h"
#include "played_game.h"
#include "playtest/driver/foresight.h"
#include "scenes/level_records.h"
#include "scenes/memChk.h"
#include "scenes/scenebuilder.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "tilemap/tilemapcls.h"

namespace ossivar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct LevelTest : SceneTest {
  const LevelScene& level() { return current<LevelScene>(); }
  bool onGrid() { return scene() == "scenebuilder"; }
  // The two scenes return different board types, so the callable is instantiated for each, and
  // both results must convert to one common type. The board pointer is dereferenced unchecked, so
  // play must have begun.
  auto withBoard(const auto& use) {
    return onGrid() ? use(*current<GridLevelScene>().board()) : use(*current<TileMapScene>().board());
  }

  void enter(int number) { goTo(game().scenemaps.level(number).scene, number); }
  void dismissHowToPlay() {
    wait(1s);
    tap(centre + Point{0, 180});
  }
  // ASSERT_TRUE returns from this helper alone: after a timeout the test is marked as failed but
  // goes on with the caller's next line. The same holds for awaitResult.
  void awaitIdleBoard() {
    ASSERT_TRUE(waitUntil([this] { return withBoard([](const auto& board) { return board.isIdle(); }); }));
  }
  // The swipe to the right begins play. The grid then shows its how-to-play page and the tile map
  // its intro message, and either must go before the board takes a move. The wait for an idle
  // board comes last, because makeMove reads the pieces where they stand.
  void begin(int number) {
    enter(number);
    choose(right);
    onGrid() ? dismissHowToPlay() : dismissMessage("Make one move.");
    awaitIdleBoard();
  }
  // Takes the first swap that the playtest code finds useful, so the board must offer one. Both
  // cells come from this same sight, which is why the results of find are used without a check.
  void makeMove() {
    const playtest::Sight sight = playtest::look(level());
    const playtest::Swap swap = usefulSwaps(sight).at(0);
    swipe(sight.find(swap.from)->centre, sight.find(swap.to)->centre);
  }
  void awaitResult() {
    ASSERT_TRUE(waitUntil([this] { return level().showsResult(); }));
  }
  void play(int number) {
    begin(number);
    makeMove();
    awaitResult();
  }
  void quit() {
    openMenu();
    choose(right);
  }
};

struct Board {
  const char* scene;
  int easy, hard, crystal;
  Duration fade, fadeToBonus;
};
// GoogleTest finds this by argument-dependent lookup and prints the scene's name for a parameter
// instead of the raw bytes of the struct.
void PrintTo(const Board& board, std::ostream* out) { *out << board.scene; }

struct EitherBoard : LevelTest, testing::WithParamInterface<Board> {
  const Board& board = GetParam();
};

// Each TEST_P runs once per row: test names ending in /0 are the grid board, those ending in /1
// the tile map.
INSTANTIATE_TEST_SUITE_P(Levels, EitherBoard,
                         testing::Values(Board{"scenebuilder", easyGrid, hardGrid, crystalGrid, 250ms, 250ms},
                                         Board{"scenebuilder2", easyTileMap, hardTileMap, crystalTileMap, 500ms, 1s}));

TEST_P(EitherBoard, APassIsRecordedEverywhere) {
  play(board.easy);
  const int score = level().hud().getscore();
  const GameSettings record = saved();
  const LevelProgress& entry = record.scenes[board.easy];
  EXPECT_THAT(entry.scores, ElementsAre(score, 0, 0, 0, 0));
  EXPECT_THAT(entry.goals, ElementsAre(true, false, false));
  EXPECT_TRUE(entry.pass && record.scenes[board.easy + 1].sceneopen);
  EXPECT_EQ(entry.star, onGrid() ? 3 : 2);
  EXPECT_EQ(entry.score, score);
  EXPECT_EQ(record.skulls, score);
  EXPECT_EQ(record.slideIndex, board.easy + 1);
  EXPECT_EQ(record.lives, 500);

  const std::string number = std::to_string(board.easy);
  EXPECT_THAT(parse.events, Contains(ScriptedParse::Event{"Level", {{"levels", number}}}));
  EXPECT_THAT(analytics.events,
              ElementsAre(Analytics::DesignEvent{"LevelCompleted:Passed", 1.0 * score, "Level " + number}));
  EXPECT_THAT(device.sounds, Contains("audio/Gloria.wav"));
  wait(1s);
  EXPECT_TRUE(shows("PASS"));
  expectChangeTo("nextScene", board.fade, atLevel(board.easy));

  // The backend answers only now, when the level's scene has gone.
  parse.queries.at(1).onReply({});
  // An empty reply means that the backend holds no record of this level yet, so one is created
  // with this play already counted: 1 played, 1 passed, 0 failed.
  EXPECT_EQ(parse.creations.at(0).fields,
            (Parse::Fields{{"LevelNo", board.easy}, {"PlayedCnt", 1}, {"PassedCnt", 1}, {"FailedCnt", 0}}));
}

TEST_P(EitherBoard, APassThatCannotBeSavedIsToldAndSavedAtTheNextSave) {
  begin(board.easy);
  const std::string before = readFile(settingsFile());
  {
    // Room for the log's few records, not for the settings file: a full disk, whoever runs the test.
    const FullDisk fullDisk(4096);
    // The limit lasts until fullDisk is destroyed at the closing brace, so the move, the result
    // and the failed save must all happen inside this block.
    makeMove();
    awaitResult();
    wait(1s);
  }
  EXPECT_TRUE(shows("PASS"));
  EXPECT_TRUE(shows("Progress not saved"));
  EXPECT_TRUE(shows("Your progress could not be saved in\n" + engine.documents.string() +
                    "\n(File too large). What was saved before is kept, and the game tries again at each save."));
  EXPECT_THAT(readFile(engine.documents / "log_1.txt"),
              testing::HasSubstr(" - ERROR - Progress could not be saved to " + settingsFile().string() +
                                 ": File too large\n"));
  EXPECT_EQ(readFile(settingsFile()), before) << "the save spoilt the file it was to replace";
  expectChangeTo("nextScene", board.fade, atLevel(board.easy));

  enter(board.easy);
  awaitMenu();
  EXPECT_TRUE(saved().scenes[board.easy].pass) << "its start page saves";
}

TEST_P(EitherBoard, AFailCostsALifeAndKeepsOnlyTheBestScores) {
  // The earlier record is better than the play to come: a score of 1, a pass, a met goal and three
  // stars. One move does not reach the target of 99999, so the flags and stars are cleared, while
  // the score list keeps its 1 and does not take in the failing score.
  settings().scenes[board.hard] = {.scores = {1}, .pass = true, .goals = {true}, .star = 3};
  play(board.hard);
  const GameSettings record = saved();
  const LevelProgress& entry = record.scenes[board.hard];
  EXPECT_THAT(entry.scores, ElementsAre(1, 0, 0, 0, 0));
  EXPECT_FALSE(entry.pass || entry.goals[0] || entry.star || record.scenes[board.hard + 1].sceneopen);
  EXPECT_EQ(record.slideIndex, board.hard);
  EXPECT_EQ(record.lives, 499);
  EXPECT_EQ(analytics.events.at(0).event_id, "LevelCompleted:Failed");
  EXPECT_THAT(device.sounds, Contains("audio/TWBPain.wav"));

  // The reply holds two records for the level, and just the first is raised, once for the play and
  // once for the fail.
  parse.queries.at(1).onReply({.results = {{"first", {}}, {"second", {}}}});
  std::vector<std::string> raised;
  for (const auto& update : parse.updates) raised.push_back(update.objectId + " " + update.increment.field);
  EXPECT_THAT(raised, ElementsAre("first PlayedCnt", "first FailedCnt"));
}

TEST_P(EitherBoard, OnlyTheFirstPassOfACrystalLevelFindsASkull) {
  begin(board.crystal);
  quit();
  expectChangeTo("nextScene", board.fade, atLevel(board.crystal));
  // The one query present here does not belong to a finished play, which is why the tests above
  // find the play's own query at index 1.
  EXPECT_EQ(parse.queries.size(), 1) << "a play with moves left is not counted";
  play(board.crystal);
  expectChangeTo("skullCircle", board.fadeToBonus, snapping("slideIndex", board.crystal));
  EXPECT_TRUE(saved().scenes[board.crystal].crystal);
  play(board.crystal);
  expectChangeTo("nextScene", board.fade, atLevel(board.crystal));
  EXPECT_EQ(saved().skullsfound, 1);
}

TEST_P(EitherBoard, IsRecordedAndLeftOnceWhateverThePlayerDoesAtItsEnd) {
  for (const Duration hesitation : {0ms, 1500ms, 3000ms}) {
    const int lives = settings().lives;
    begin(board.hard);
    changes.clear();
    makeMove();
    wait(hesitation);
    for (int round = 0; round < 200 && scene() == board.scene; ++round) {
      tapOn(menu().openarrow);
      flick(right);
    }
    finishSceneChange();
    wait(5s);
    EXPECT_EQ(scene(), "nextScene");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(saved().lives, lives - 1);
  }
  EXPECT_EQ(analytics.events.size(), 3);
}

TEST_P(EitherBoard, QuittingBeforePlayHasBegunLeavesNothingLive) {
  // The baseline is what remains alive in a scene that holds nothing, taken before a level is
  // entered. Each round must come back to exactly these counts.
  const LiveCounts nothing = liveAfterLeaving();
  for (const Duration stay : {0ms, 1500ms, 4000ms}) {
    enter(board.easy);
    choose(right);
    wait(stay);
    quit();
    expectChangeTo("nextScene", board.fade, atLevel(board.easy));
    EXPECT_EQ(liveAfterLeaving(), nothing);
  }
}

TEST_P(EitherBoard, ScoresAgainAfterAPauseAndIsSilentWithSoundsOff) {
  settings().soundOn = false;
  begin(board.easy);
  openMenu();
  choose(down);
  makeMove();
  awaitResult();
  EXPECT_EQ(menu().passfail, Verdict::Pass);
  EXPECT_THAT(device.sounds, IsEmpty());
}

TEST_P(EitherBoard, ANumberWithoutALevelPlaysLevelOneAndNoLivesLeaveOnlyTheMap) {
  settings().lives = 0;
  for (const int number : {0, 99}) {
    // The table holds levels 1 to 7, so neither 0 nor 99 is in it. The scene is named directly,
    // because enter would first have to look the number up in the table.
    goTo(board.scene, number);
    choose(right);
    EXPECT_TRUE(shows("Level 1"));
    EXPECT_EQ(menu().grid, nullptr);
    choose(left);
    // The map is still given the number that was passed in, 0 or 99, not the 1 that was shown.
    expectChangeTo("mainScene", board.fade, snapping("sceneIndex", number));
  }
}

TEST_F(LevelTest, TheGridBoardWaitsForItsHowToPlayPage) {
  enter(easyGrid);
  choose(right);
  // The open menu takes the place of the page, and closing it brings the page back. A pause is
  // therefore no way round the page, and the board takes no touches until the page is dismissed.
  openMenu();
  EXPECT_FALSE(menu().howtoplay.isShown());
  choose(down);
  EXPECT_TRUE(menu().howtoplay.isShown());
  EXPECT_FALSE(menu().grid->touchenabled);
  dismissHowToPlay();
  wait(1500ms);
  EXPECT_TRUE(menu().grid->touchenabled);
}

TEST(GridLevel, ItsBoardStandsInTheMiddleOfAWideScreen) {
  PlayedGame game({900, 1200});
  game.goTo("scenebuilder", easyGrid);
  game.choose(game.right);
  const auto cells = game.current<GridLevelScene>().board()->cells();
  EXPECT_EQ(cells.front().centre.x + cells.back().centre.x, 900);
}

TEST_F(LevelTest, TheSinkingBackgroundAlwaysCoversTheScreen) {
  wait(20s);
  enter(easyGrid);
  const std::vector<Node> layers = level().view.children();
  for (int frame = 0; frame < 2200; ++frame, step()) {
    // Together the two layers form a band twice as high as the screen, 2 * 1423 = 2846. A gap
    // between them would make the band higher and an overlap would make it lower, so the height
    // shows that they touch, and the edges show that the band spans the screen.
    const Rect covered = layers[0].bounds().joined(layers[1].bounds());
    ASSERT_NEAR(covered.height(), 2 * 1423, 1);
    ASSERT_TRUE(covered.top <= 0.01 && covered.bottom >= 1422.99) << frame;
  }
  EXPECT_NE(layers[0]->y, centre.y);
}

TEST_F(LevelTest, TheClockRunsFromTheEndOfTheIntroAndNotDuringAPause) {
  enter(timedTileMap);
  choose(right);
  openMenu();
  choose(down);
  EXPECT_FALSE(menu().grid->touchenabled);
  // The level's clock holds 10 seconds, so either wait of 20 would run it out if it counted during
  // the intro or the pause.
  wait(20s);
  dismissMessage("Make one move.");
  openMenu();
  wait(20s);
  choose(down);
  // No move is made, so it is the clock that ends the level: 6 seconds of play are within its 10,
  // and 12 are beyond them.
  wait(6s);
  EXPECT_FALSE(current<TileMapScene>().board()->gameending());
  wait(6s);
  EXPECT_TRUE(current<TileMapScene>().board()->gameending());
  awaitResult();
}

// In the bottom right corner, above the row of holes, the lava's only way out is through the crystal skull beside it,
// which it takes after the first move. Whether the player then quits or spends the last move before the skull has
// faded from sight, the skull has been lost.
TEST_F(LevelTest, ACrystalSkullThatLavaTakesIsLostThoughTheLevelEndsBeforeItFades) {
  LevelRecord& record = game().scenemaps.level(crystalTileMap);
  record.moves = 2;
  record.goals[1] = {"Keep the crystal skull", GoalType::KeepCrystals};
  GridTemplate& layout = game().scenemaps.scenegridtemplates.at(record.scenegridtemplates - 1);
  const GridTemplate corner = readTemplate(BoardKind::TileMap, "_ _\nC L");
  // Cells count from 1. In the layout of 10 rows and 9 columns, the lava at corner cell (2, 2)
  // lands in row 10 - 3 + 2 = 9 and column 9 - 3 + 2 = 8, the last row and column before the
  // surrounding holes.
  for (const Cell cell : {Cell{1, 1}, Cell{1, 2}, Cell{2, 1}, Cell{2, 2}})
    layout.at({layout.rows() - 3 + cell.row, layout.cols() - 3 + cell.col}) = corner.at(cell);
  for (const bool quitting : {true, false}) {
    // The list of sounds grows over both rounds, so each round compares with its own starting
    // count. A new roar is the sign that the lava has taken the skull.
    const auto roars = [this] { return std::ranges::count(device.sounds, "audio/Dragon.mp3"); };
    const auto before = roars();
    begin(crystalTileMap);
    makeMove();
    ASSERT_TRUE(waitUntil([&] { return roars() > before; }, 5s));
    if (quitting) {
      quit();
    } else {
      ASSERT_TRUE(waitUntil([this] { return !usefulSwaps(playtest::look(level())).empty(); }, 1500ms));
      makeMove();
    }
    awaitResult();
    const LevelProgress entry = saved().scenes[crystalTileMap];
    EXPECT_THAT(entry.goals, ElementsAre(true, false, false)) << "quitting " << quitting;
    EXPECT_FALSE(entry.pass || entry.crystal);
    EXPECT_EQ(saved().skullsfound, 0);
  }
}

TEST_F(LevelTest, TheTileMapSceneStartsTheGameCentreWithTheApplication) {
  enter(easyTileMap);
  engine.loop.emit(engine.loop.system, SystemEvent::ApplicationResume);
  EXPECT_THAT(gameCentre.inits, IsEmpty());
  EXPECT_TRUE(engine.loop.emit(engine.loop.system, SystemEvent::ApplicationStart));
  EXPECT_EQ(gameCentre.inits.size(), 1);
}

TEST_F(LevelTest, TheMemoryCheckReplacesItsBoardAndRecordsEachPlayOnce) {
  goTo("memChk", easyTileMap);
  std::vector<int> nodes;
  for (int play = 1; play <= 3; ++play) {
    choose(right);
    // Each count is taken at the same point of a play, so a board left over from an earlier play
    // would show as a higher number in round 2 or 3.
    nodes.push_back(engine.liveCounts().nodes);
    quit();
    wait(800ms);
    EXPECT_TRUE(shows("You FAILED, better luck next time."));
    // The first result is met with another attempt to quit, the second with a pause, and the third
    // is left alone. The lives checked below show that each play still costs exactly one.
    if (play == 1) quit();
    if (play == 2) {  // the result leaves under the pause page
      openMenu();
      wait(4s);
      choose(right);
    }
    awaitMenu();
    EXPECT_EQ(saved().lives, 500 - play);
    EXPECT_TRUE(shows("Retry"));
    choose(right);
  }
  EXPECT_THAT(nodes, testing::Each(nodes[0]));
  EXPECT_THAT(analytics.events, IsEmpty());
  choose(left);
  expectChangeTo("mainScene", 500ms, snapping("sceneIndex", easyTileMap));
  EXPECT_THAT(device.console, Contains("memChk-scene:destroy"));
}

TEST(LevelRecords, AScoreTakesItsPlaceAmongTheFiveBest) {
  using Scores = std::array<int, 5>;
  const std::pair<int, Scores> cases[] = {
      {150, {300, 200, 150, 150, 100}}, {50, {300, 200, 150, 100, 50}}, {999, {999, 300, 200, 150, 100}}};
  for (const auto& [score, expected] : cases) {
    // A score of 150 goes in beside its equal and pushes out the 50. A score of 50 ties with the
    // last place and leaves the list as it was. A score of 999 moves all the others down.
    Scores scores{300, 200, 150, 100, 50};
    insertTopScore(scores, score);
    EXPECT_EQ(scores, expected);
  }
}

TEST(LevelRecords, EachGoalHasItsOwnFlag) {
  struct Case {
    Goal goal;
    GoalCounters board;
    bool met;
  };
  // With a score of 100, a target of 100 is met and one of 101 is not. A count of -1 fails for
  // chains but passes for covers. The two glass cases differ in the goal's fourth field alone, so
  // that field decides them, yet the same field does not make the last case's skull goal met.
  const Case cases[] = {
      {{"", GoalType::Score, 100}, {}, true},
      {{"", GoalType::Score, 101, true}, {}, false},
      {{"", GoalType::ClearGlass, 0, true}, {}, true},
      {{"", GoalType::ClearGlass, 0, false}, {}, false},
      {{"", GoalType::ClearChains}, {.blockcount = 0}, true},
      {{"", GoalType::ClearChains}, {.blockcount = -1}, false},
      {{"", GoalType::ClearCovers}, {.cellCoverCnt = -1}, true},
      {{"", GoalType::ClearCovers}, {.cellCoverCnt = 1}, false},
      {{"", GoalType::KeepCrystals}, {.crystalSkulls = {{2, 2}}}, true},
      {{"", GoalType::KeepCrystals}, {.crystalSkulls = {{1, 2}}}, false},
      {{"", GoalType::FreeHangingSkulls}, {.hangingSkulls = {{0, 0}}}, true},
      {{"", GoalType::FreeHangingSkulls}, {}, false},
      {{"", GoalType::DropSkulls, 0, true}, {.skulldrops = 1}, false},
  };
  for (const Case& c : cases)
    EXPECT_THAT(goalFlags({Goal{}, c.goal}, 100, c.board), ElementsAre(false, c.met, false)) << &c - cases;
}

TEST(LevelRecords, AFailedQueryRecordsNothing) {
  ScriptedParse parse;
  recordPlay(parse, 1, true);
  // An error is not the same as an empty result: the empty one leads to a new record, which after
  // an error could double one that already exists.
  parse.queries.at(0).onReply({.error = "down"});
  EXPECT_TRUE(parse.creations.empty() && parse.updates.empty());
}

}  // namespace
}  // namespace ossivar
