/*
 * Plays scoring, moves, messages and the clock on a HUD and checks both its counters and what is
 * on the stage. The fixture is a whole level screen that counts the time-out and no-moves
 * callbacks. Tests begin a level with start() or startClock(), feed in tiles or time, wait for
 * animations to settle, and then read sprites, texts and the time bar.
 */
#include "interface/level_screen.h"

namespace ossivar {
namespace {

using testing::ElementsAre;

struct Hud : testing::Test, LevelScreen {
  Hud() {
    hud.setCallback(HudEvent::EndTime, [this] { ++timeOuts; });
    hud.setCallback(HudEvent::NoMoves, [this] { ++noMoves; });
    // Must come before any scoring, because a hidden HUD ignores addscore().
    hud.show();
    wait(500ms);
  }

  // The zero limit keeps the clock still, so that only scoring changes anything.
  void start(double target, double bonus1, double bonus2) { hud.reset(0s, 99, target, bonus1, bonus2, "Level 1"); }
  /// Scores one point at a time.
  void scoreUpTo(int score) {
    // Resetting before each tile holds the multiplier at 1, so the score rises by one and cannot
    // jump past the wanted value. The loop would not end with the HUD hidden, as the score would
    // stand still.
    while (hud.getscore() < score) {
      hud.resetbezel();
      hud.addscore();
    }
  }
  std::string ring() const { return sprites("prog").at(0).sequence(); }
  // The sprite itself does not turn; its parent group carries the rotation.
  double bezelAngle() const { return sprites("scorebezel").at(0).parent()->rotation; }

  void startClock(std::chrono::seconds limit) {
    hud.reset(limit, 10, 100, 0, 0, "Level 1");
    hud.startTime();
  }
  /// As the bar shows them, out of a minute.
  double secondsUsed() const {
    // The scale is the used share of the limit, so the factor fits only a limit of 60 s. Without a
    // bar on show the result is 0.
    const Image bar = image("images/redtime.png");
    return bar ? bar->xScale * 60 : 0;
  }

  int timeOuts = 0, noMoves = 0;
};

TEST_F(Hud, TheMultiplierClimbsEveryNinthTileAndItsMarkTurnsIntoTheSlot) {
  start(9999, 0, 0);
  wait(500ms);
  // The first mark at rest gives the place where each later mark must arrive.
  const Point slot = findText("1").bounds().centre();
  for (const int value : {1, 2, 3, 4, 5, 6, 8, 10}) {
    const Text mark = findText(std::to_string(value));
    ASSERT_TRUE(mark) << value;
    EXPECT_LT((mark.bounds().centre() - slot).length(), 1) << value;
    // The mark is turned back by the bezel's angle, which keeps it upright.
    EXPECT_EQ(mark->rotation, -bezelAngle());
    for (int tile = 0; tile < 9; ++tile) EXPECT_EQ(hud.addscore(), value);
    wait(600ms);
  }
  EXPECT_EQ(hud.addscore(), 10);
  // Nine tiles at each of 1, 2, 3, 4, 5, 6 and 8 make 9 * 29 = 261; ten tiles at 10 add 100.
  EXPECT_EQ(hud.getscore(), 261 + 100);
}

TEST_F(Hud, TheBezelEndsAtItsTargetHoweverResetsAndScoringsOverlap) {
  start(9999, 0, 0);
  wait(500ms);
  scoreTiles(12);
  wait(100ms);
  // Comes while the bezel is still turning from the tiles, so two movements compete; the later
  // call must win.
  hud.resetbezel();
  wait(1s);
  EXPECT_EQ(bezelAngle(), 0);
  EXPECT_EQ(hud.pointvalue, 1);

  hud.resetbezel();
  wait(100ms);
  scoreTiles(9);
  wait(1s);
  // Nine tiles raise the multiplier once, a turn of 90 degrees, even though they were scored
  // during the way back.
  EXPECT_EQ(bezelAngle(), 90);
}

TEST_F(Hud, TheRingFillsOnceForEachStar) {
  // The ring has 36 steps between one star's score and the next. With a target of 360, 9 points
  // give 0.9, so prog0, and 10 give prog1; after the first star, 370 is 10 of the next 360 and
  // shows prog1 again. Bonuses already passed are granted one per scoring, as 40, 41 and 42 show.
  // In the case where bonus1 is 0, the level passes without a star.
  const struct {
    double target, bonus1, bonus2;
    int score;
    const char* ring;
    int stars;
  } cases[] = {
      {360, 720, 1080, 9, "prog0", 0},    {360, 720, 1080, 10, "prog1", 0},  {360, 720, 1080, 359, "prog35", 0},
      {360, 720, 1080, 360, "prog36", 1}, {360, 720, 1080, 370, "prog1", 1}, {36, 72, 144, 74, "prog1", 2},
      {36, 72, 144, 150, "prog36", 3},    {40, 10, 20, 40, "prog36", 1},     {40, 10, 20, 41, "prog36", 2},
      {40, 10, 20, 42, "prog36", 3},      {10, 0, 30, 50, "prog36", 0},      {10, 20, 0, 50, "prog36", 1},
      {0, 5, 9, 1, "prog36", 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.score << " of " << each.target);
    start(each.target, each.bonus1, each.bonus2);
    scoreUpTo(each.score);
    wait(600ms);
    EXPECT_EQ(ring(), each.ring);
    EXPECT_EQ(hud.bonusperiod, each.stars);
    EXPECT_EQ(std::ssize(sprites("star")), each.stars);
    // Passing depends on the target alone, not on the number of stars.
    EXPECT_EQ(hud.scorestatus == ScoreStatus::Pass, each.score >= each.target);
  }
}

TEST_F(Hud, EachStarIsAnnouncedOnceAndTheFirstBeforeThePass) {
  std::vector<std::pair<int, ScoreStatus>> heard;
  int star = 0;
  // The number is copied into each callback, while the status is read when the callback runs,
  // which is how the order of star and pass becomes visible.
  for (const HudEvent event : {HudEvent::Bonus1, HudEvent::Bonus2, HudEvent::Bonus3})
    hud.setCallback(event, [&, number = ++star] { heard.emplace_back(number, hud.scorestatus); });
  start(2, 4, 6);
  scoreTiles(9);
  EXPECT_THAT(heard, ElementsAre(std::pair(1, ScoreStatus::None), std::pair(2, ScoreStatus::Pass),
                                 std::pair(3, ScoreStatus::Pass)));
}

TEST_F(Hud, NothingScoresWhileItIsHidden) {
  start(1, 2, 3);
  hud.hide();
  EXPECT_EQ(hud.addscore(), 0);
  EXPECT_EQ(hud.getscore(), 0);
  EXPECT_EQ(hud.scorestatus, ScoreStatus::None);
  hud.show();
  EXPECT_EQ(hud.addscore(), 1);
}

TEST_F(Hud, EverySubtractionThatLeavesNoMovesSaysSo) {
  hud.setMoves(0);
  hud.addmoves(3);
  hud.subtractmoves(1);
  EXPECT_EQ(noMoves, 0);
  // The count goes 3, 2 and then below zero. The next subtraction leaves none either, so it
  // reports again.
  hud.subtractmoves(3);
  hud.subtractmoves(1);
  EXPECT_EQ(noMoves, 2);
  wait(200ms);
  EXPECT_EQ(findText("-1")->xScale, 1) << "pops must not build on one another";
}

TEST_F(Hud, AMessageIsClearedWhenAnEarlierOnesTimeIsUp) {
  hud.showmsg("first");
  wait(3s);
  hud.showmsg("second");
  // A message's time is 5 s. The second is 1.9 s old here, but the first one's time has reached
  // 4.9 s and clears whatever is showing when it runs out.
  wait(1900ms);
  EXPECT_TRUE(shows("second"));
  wait(200ms);
  EXPECT_FALSE(shows("second"));
}

TEST_F(Hud, TheGlassBadgeAndTheDebugReadoutsShowOnlyWhenCalledFor) {
  hud.updateGlsCnt(-7);
  hud.updateBT(4);
  EXPECT_TRUE(shows("-7"));
  EXPECT_FALSE(shows("BT:4"));
  hud.updateGlsCnt(0);
  EXPECT_TRUE(sprites("glass").empty());

  // Set before the second HUD is built; the first one, built without it, has no readouts.
  utility.Debug = true;
  device.memoryBytes = 1536;
  hudcls debugHud(engine, sheets, utility, view);
  debugHud.show();
  debugHud.updateBT(4);
  wait(500ms);
  EXPECT_THAT(texts(), testing::IsSupersetOf({"1.500 KB", "DQ:0", "CT:0", "BT:4", "HS:0"}));
}

TEST_F(Hud, WithoutALimitTheClockNeverRuns) {
  startClock(0s);
  wait(5s);
  EXPECT_EQ(secondsUsed(), 0);
  EXPECT_EQ(timeOuts, 0);
}

TEST_F(Hud, TheBarBlinksNearTheEndAndTimeRunsOutOnce) {
  startClock(60s);
  hud.reset(0s, 10, 100, 0, 0, "Level 1");  // keeps the limit
  hud.startTime();                          // must not leave a second timer
  // The bar moves in whole seconds, so 30.6 s still reads as 30.
  wait(30600ms);
  EXPECT_NEAR(secondsUsed(), 30, 0.01);
  const Image bar = image("images/redtime.png");
  const auto dimmed = [&] { return bar->alpha < 0.5; };
  // No blinking up to 48.6 s; it must begin by 50.6 s, about ten seconds before the end.
  EXPECT_FALSE(waitUntil(dimmed, 18s));
  EXPECT_TRUE(waitUntil(dimmed, 2s));

  EXPECT_FALSE(waitUntil([&] { return timeOuts > 0; }, 10s));
  wait(5s);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(bar->xScale, 1);
  EXPECT_EQ(bar->alpha, 1);
}

TEST_F(Hud, PausesAndRewindsAreLeftOutOfTheTimeUsed) {
  using Step = std::function<void()>;
  const auto play = [&](Duration time) -> Step { return [=, this] { wait(time); }; };
  const auto rewind = [&](std::chrono::seconds time) -> Step { return [=, this] { hud.setrewindtime(time); }; };
  const Step pause = [&] { hud.pauseTime(); }, resume = [&] { hud.resumeTime(); };
  // Used time is play less rewinds: 30 - 10 + 5 = 25. The odd rewind of 5 s counts as 6, giving
  // 29. A second pause changes nothing, and a resume without a pause takes nothing off.
  const struct {
    const char* name;
    std::vector<Step> steps;
    double used;
  } cases[] = {
      {"pause", {play(10s), pause, play(20s), resume, play(2s)}, 12},
      {"pause twice", {play(10s), pause, play(10s), pause, play(10s), resume, play(2s)}, 12},
      {"rewind", {play(30s), rewind(10s), play(5s)}, 25},
      {"odd rewind", {play(30s), rewind(5s), play(5s)}, 29},
      {"pause after a rewind", {play(30s), rewind(10s), play(5s), pause, play(9s), resume, play(2s)}, 27},
      {"resume without a pause", {play(30s), rewind(10s), play(5s), resume, play(2s)}, 27},
      {"rewind past the start", {play(3s), rewind(10s), play(6s)}, 4},
      {"below zero", {play(2s), pause, play(9s), resume, play(1s), rewind(10s), play(4s)}, 0},
  };
  wait(500ms);  // on to a whole second
  for (const auto& each : cases) {
    startClock(60s);
    for (const Step& step : each.steps) step();
    // The bar may lag by up to a second, so an expected 12 accepts 10.99 to 12.01.
    EXPECT_NEAR(secondsUsed(), each.used - 0.5, 0.51) << each.name;
  }
}

TEST_F(Hud, DestroyingItLeavesNothingRunningEvenIfItsGroupWentFirst) {
  startClock(2s);
  scoreTiles(12);
  hud.showmsg("pending");
  wait(100ms);
  // Takes the HUD's nodes away first, so destroy() has to cope with a group that is already gone.
  view.remove();
  hud.destroy();
  menu.destroy();
  EXPECT_EQ(engine.liveCounts(), playtest::Rig().engine.liveCounts());
  // Outlasts both the 2 s limit and the 5 s message, so a timer left behind would fire now.
  wait(6s);
  EXPECT_EQ(timeOuts, 0);
}

}  // namespace
}  // namespace ossivar
