/*
 * Drives the game menu with scripted touches and timed waits, then checks the labels, sprites,
 * callbacks and counters that result. The fixture is both a test case and a LevelScreen, so a test
 * reaches the menu, board, hud, ads and parse objects directly. A typical test opens a page or
 * message, flicks, waits for the movement to end and only then reads the outcome. Two callbacks
 * installed by the constructor gather closed pages in chosen and closed messages in dismissed, in
 * the order they are reported. Many waits sit just before or just after a change, so altering an
 * animation's length can break them.
 */
#include "interface/level_screen.h"

namespace ossivar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

// Screen y grows downwards, so up is negative. A length of 100 is well over the 10 that a swipe
// needs.
const Point up{0, -100}, right{100, 0}, down{0, 100}, left{-100, 0};

struct Menu : testing::Test, LevelScreen {
  Menu() {
    // A test that assigns aftermnuclosed itself replaces this recorder, and chosen stops growing
    // from then on.
    menu.setCallback(&menucls::aftermnuclosed, [this](const std::string& label) { chosen.push_back(label); });
    menu.setCallback(&menucls::aftermsgclosed, [this](MessageOption option) { dismissed.push_back(option); });
  }

  // The wait outlasts the closing, so the label has been reported by the time this returns.
  void choose(Point way) {
    flick(way);
    wait(1300ms);
  }
  /// Beside its picture, as a finger would.
  void tapHandle() { tap(menu.openarrow.bounds().centre() + Point{-45, 35}); }

  std::vector<std::string> chosen;
  std::vector<MessageOption> dismissed;
};

// The limits are inclusive: 10 units within 400ms is a swipe, while 9 units or 401ms is not and
// brings up the hint. A swipe towards a side without a label, such as left here, does nothing and
// shows no hint. An exact diagonal counts as vertical: {50, 50} picks the lower label, Unpause,
// and {50, -50} points up, where this page has none.
TEST_F(Menu, OnlyAQuickSwipeTowardsALabelChoosesIt) {
  const struct {
    Point way;
    Duration time;
    std::vector<std::string> chosen;
    bool hint;
  } cases[] = {
      {{9, 0}, 100ms, {}, true},     {{100, 0}, 401ms, {}, true},           {left, 100ms, {}, false},
      {{50, -50}, 100ms, {}, false}, {{50, 50}, 100ms, {"Unpause"}, false}, {{10, 0}, 400ms, {"Quit"}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.way.x << ", " << each.way.y);
    chosen.clear();
    openPage(MenuPage::Pause);
    flick(each.way, each.time);
    // The hint is looked for early, while a label is reported only once the page has left, hence
    // the second wait before chosen is compared.
    wait(400ms);
    EXPECT_EQ(shows("Swipe To Continue"), each.hint);
    wait(1s);
    EXPECT_EQ(chosen, each.chosen);
  }
}

TEST_F(Menu, AHandFollowsTheFingerAndSpringsBack) {
  openPage(MenuPage::Message);
  const Sprite hand = sprites("skeletonhand").at(0);
  touch(TouchPhase::Began, centre);
  // The finger goes 70 sideways and 200 down, but the hand moves only 20 down from its rest at 150
  // and not sideways at all.
  touch(TouchPhase::Moved, centre + Point{70, 200});
  EXPECT_EQ(hand.position(), Point(0, 170));
  EXPECT_EQ(hand->blend, Blend::Add);
  // Holding on for longer than the 400ms limit keeps the release from counting as a swipe.
  wait(500ms);
  touch(TouchPhase::Ended, centre + Point{70, 200});
  wait(200ms);
  EXPECT_EQ(hand.position(), Point(0, 150));
  EXPECT_EQ(hand->blend, Blend::Normal);
}

TEST_F(Menu, CallbacksComeInOrder) {
  std::vector<std::string> heard;
  menu.beforemnuopen = [&](MenuPage page) { heard.push_back("opening " + std::string(nameOf(page))); };
  menu.aftermnuopen = [&] { heard.push_back("open " + menu.action); };
  // Play on the Begin page runs this twice, first while the status is still Open and again when it
  // no longer is. Unpause runs it once, with the status already changed.
  menu.beforemnuclosed = [&] { heard.emplace_back(menu.status == MenuStatus::Open ? "flying" : "closing"); };
  menu.aftermnuclosed = [&](const std::string& label) { heard.push_back(label + " is " + menu.action); };

  openPage(MenuPage::Begin);
  EXPECT_FALSE(hud.canScore);
  choose(right);
  openPage(MenuPage::Pause);
  choose(down);
  EXPECT_THAT(heard, ElementsAre("opening Begin", "open Begin", "flying", "closing", "Play is Play", "opening Pause",
                                 "open Pause", "closing", "Unpause is Unpause"));
  // During aftermnuclosed the action still holds the chosen label; it turns into "closed" only
  // after the callback has returned.
  EXPECT_EQ(menu.action, "closed");
  // Two pages give two hides, although beforemnuclosed ran three times.
  EXPECT_EQ(ads.bannersHidden, 2);
  EXPECT_FALSE(image("images/glass.jpg"));
}

// Before Play is chosen the handle brings a page with Open, Play and Map; afterwards it brings the
// pause page. Choosing Map or Open does not make that switch.
TEST_F(Menu, TheHandleOpensThePausePageOnlyOnceALevelIsBeingPlayed) {
  openPage(MenuPage::Begin);
  choose(left);
  tapHandle();
  wait(900ms);
  EXPECT_THAT(texts(), UnorderedElementsAre("Open", "Play", "Map"));
  choose(up);

  // Of the three taps on the handle only the first comes before this setting goes off, which
  // leaves one vibration at the end.
  utility.gameSettings.vibrateOn = false;
  tapHandle();
  wait(900ms);
  choose(right);
  menu.hideMnuBars();
  tapHandle();
  wait(900ms);
  EXPECT_THAT(texts(), UnorderedElementsAre("Unpause", "Quit"));
  EXPECT_THAT(chosen, ElementsAre("Map", "Open", "Play"));
  EXPECT_EQ(device.vibrations, 1);
}

TEST_F(Menu, OneGestureClosesItOnceWhateverTheFingerDoesMeanwhile) {
  for (const Point way : {right, down}) {
    chosen.clear();
    openPage(MenuPage::Pause);
    flick(way);
    // Nine flicks of 20ms take about 180ms, so they all fall within the closing that the first
    // flick began. The tap on the handle comes during it too.
    for (int round = 0; round < 3; ++round) {
      for (const Point other : {up, right, down}) flick(other, 20ms);
    }
    tapHandle();
    wait(3s);
    EXPECT_EQ(chosen.size(), 1U);
    EXPECT_EQ(menu.status, MenuStatus::Closed);
  }
}

TEST_F(Menu, ASceneCanReopenItFromTheCallbackOrWhileItSlidesBack) {
  openPage(MenuPage::Pause);
  flick(down);
  wait(200ms);
  // The pause page is still on its way out here. Its label must be reported once all the same, and
  // the new page must stay.
  menu.open(MenuPage::Begin);
  wait(2s);
  EXPECT_THAT(chosen, ElementsAre("Unpause"));
  EXPECT_THAT(texts(), IsSupersetOf({"Goal:", "Play"}));

  // Opening from inside the callback means that the menu is asked for a new page before its own
  // closing code has finished.
  menu.aftermnuclosed = [&](const std::string&) { menu.open(MenuPage::Begin); };
  choose(right);
  wait(1s);
  EXPECT_THAT(texts(), IsSupersetOf({"Goal:", "Play"}));
  // The slide moved the group away, so reopening has to bring it back to the centre.
  EXPECT_EQ(menu.mnugroup.position(), centre);
}

TEST_F(Menu, TheStartPageShowsPlayCountsOnlyFromAGoodReply) {
  ads.height = 50;
  openPage(MenuPage::Begin);
  const ScriptedParse::Query& query = parse.queries.at(0);
  EXPECT_EQ(std::tuple(query.className, query.where.field, query.where.equals), std::tuple("Level", "LevelNo", 1));
  EXPECT_EQ(query.counters, (Parse::Counters{"PlayedCnt", "PassedCnt", "FailedCnt"}));
  // The title stands 510 above the centre, and the 50 of ads.height pushes it down to 460 above.
  EXPECT_NEAR(findText("Level 1").bounds().centre().y, centre.y - 510 + 50, 0.01);

  const Parse::Object counts{"a", {{"PlayedCnt", 9}, {"PassedCnt", 5}, {"FailedCnt", 4}}};
  // Neither an empty reply nor one with an error may add counts, even when the failed one carries
  // results.
  query.onReply({});
  query.onReply({.error = "down", .results = {counts}});
  EXPECT_THAT(texts(), UnorderedElementsAre("Level 1", "Goal:", "Score 150 points", "Play", "Map"));
  // Of several results the first one supplies the numbers, and the empty second one does no harm.
  query.onReply({.results = {counts, {}}});
  EXPECT_THAT(texts(), IsSupersetOf({"9 Players have attempted this level", "5 Have Passed", "4 Have Failed"}));
}

TEST_F(Menu, WithoutLivesOnlyTheMapIsOffered) {
  describeLevel(0);
  openPage(MenuPage::Begin);
  EXPECT_TRUE(shows("You need more lives to continue"));
  // Play is not offered without lives, so this swipe picks nothing and leaves the page open for
  // the next one.
  choose(right);
  choose(left);
  EXPECT_THAT(chosen, ElementsAre("Map"));
}

TEST_F(Menu, TheEndPageCelebratesAPass) {
  progress() = {.score = 212, .pass = true, .goals = {true, false, false}, .star = 2};
  openPage(MenuPage::EndLevel);
  EXPECT_THAT(texts(), UnorderedElementsAre("Level 1", "Score 212", "Score 150 points", "Next", "Map"));
  EXPECT_EQ(sprites("star").size(), 2U);
  EXPECT_THAT(sprites("thumbs"), IsEmpty());

  wait(1600ms);
  EXPECT_EQ(sprites("thumbs").size(), 1U);
  EXPECT_EQ(sprites("thumbsup").size(), 1U);
  const Sprite hero = sprites("ovhappy").at(0);
  // The figure bobs between two heights. Each must be met in turn within a second, and exact
  // comparison works because a movement ends on its target value.
  for (const double y : {-300, -275, -300}) EXPECT_TRUE(waitUntil([&] { return hero->y == y; }, 1s)) << y;
  choose(right);
  wait(1s);
  // The bobbing repeats, so its timers would go on running if closing the page did not cancel
  // them.
  EXPECT_EQ(engine.liveCounts().timers, 0);
}

TEST_F(Menu, TheEndPageMournsAMissedGoal) {
  openPage(MenuPage::EndLevel);
  wait(1600ms);
  EXPECT_TRUE(shows("Retry"));
  EXPECT_THAT(sprites("star"), IsEmpty());
  EXPECT_EQ(sprites("thumbsdown").size(), 1U);
  const Sprite hero = sprites("ovsad").at(0);
  // The sad figure rocks from side to side instead, and must reach both ends of its swing.
  for (const double angle : {45, -45}) EXPECT_TRUE(waitUntil([&] { return hero->rotation == angle; }, 2s)) << angle;
}

TEST_F(Menu, AMessageLeavesOnlyOnASwipeToTheRight) {
  menu.showmessage("Beware", MessageOption::Reaper);
  wait(3s);
  EXPECT_EQ(sprites("reaper").size(), 1U);
  const Sprite arrow = sprites("skeletonhand").at(0);
  const Point rest = arrow.position();
  // Each of these swipes drags the hand, which has to be back at its rest afterwards.
  for (const Point way : {up, down, left}) flick(way);
  wait(400ms);
  EXPECT_TRUE(shows("Swipe Right To Continue"));
  EXPECT_EQ(arrow.position(), rest);

  flick(right);
  // The second swipe lands while the message is already leaving and must not report it again.
  flick(right);
  wait(3s);
  EXPECT_THAT(dismissed, ElementsAre(MessageOption::Reaper));
  EXPECT_THAT(texts(), IsEmpty());

  menu.showmessage("Onwards");
  wait(3s);
  EXPECT_EQ(arrow.position(), rest);
  EXPECT_THAT(sprites("reaper"), IsEmpty());
  // The picture stands directly on the text, its lower edge meeting the text's upper one.
  EXPECT_NEAR(sprites("ossivar").at(0).bounds().bottom, findText("Onwards").bounds().top, 0.01);
}

TEST_F(Menu, AResultClosesItselfOnceAndNeverTheMessageAfterIt) {
  menu.showmessage("PASS", MessageOption::Result, true);
  // Left alone, the result reports its close between 3700 and 3900ms after it was shown.
  wait(3700ms);
  EXPECT_THAT(dismissed, IsEmpty());
  wait(200ms);
  EXPECT_EQ(dismissed.size(), 1U);

  menu.showmessage("FAIL", MessageOption::Result, true);
  wait(1s);
  EXPECT_THAT(sprites("skeletonhand"), IsEmpty());
  // A result shows no hand, yet a swipe still dismisses it. The next message appears about 2.5s
  // after FAIL did, before FAIL would have closed by itself, and the 5s wait runs well past that
  // moment. A timer left over from FAIL would therefore take "Stay" away.
  flick(right);
  wait(1500ms);
  menu.showmessage("Stay", MessageOption::Intro);
  wait(5s);
  EXPECT_THAT(dismissed, ElementsAre(MessageOption::Result, MessageOption::Result));
  EXPECT_TRUE(shows("Stay"));
}

TEST_F(Menu, AMessageThatIsLeavingWhenTheNextComesStillReportsItsClose) {
  menu.showmessage("PASS", MessageOption::Result, true);
  wait(3300ms);  // halfway out
  menu.showmessage("Onwards", MessageOption::Intro);
  EXPECT_THAT(dismissed, IsEmpty());
  // The new message brings the report forward: it comes by 3400ms instead of after 3700ms, and not
  // inside the showmessage call itself.
  wait(100ms);
  EXPECT_THAT(dismissed, ElementsAre(MessageOption::Result));

  wait(2s);
  EXPECT_TRUE(shows("Onwards"));
  flick(right);
  wait(2s);
  EXPECT_THAT(dismissed, ElementsAre(MessageOption::Result, MessageOption::Intro));
}

TEST_F(Menu, TheMessageBoxStretchesForALongTextAndShrinksBack) {
  const auto stretchFor = [&](const std::string& message) {
    menu.showmessage(message);
    wait(1s);
    return image("images/msgbox.jpg")->yScale;
  };
  // Ten lines stretch the box to 1.6. The short text then follows in the same menu, so a scale
  // that was kept or multiplied would show.
  EXPECT_EQ(stretchFor("a\nb\nc\nd\ne\nf\ng\nh\ni\nj"), 1.6);
  EXPECT_EQ(stretchFor("a"), 1);
}

TEST_F(Menu, AHowToPlayPageGatesTheBoardUntilItHasLeft) {
  const int nodes = engine.liveCounts().nodes;
  menu.showhowtoplay(2);
  wait(1s);
  // A tap on the middle of the page does not close it; the one 180 below the centre does.
  tap(centre);
  wait(2s);
  EXPECT_TRUE(image("images/match4.jpg"));

  tap(centre + Point{0, 180});
  // A second tap during the leaving must neither restart it nor release the board early.
  tap(centre + Point{0, 180});
  wait(1300ms);
  EXPECT_FALSE(board.touchenabled);
  wait(200ms);
  EXPECT_TRUE(board.touchenabled);
  EXPECT_EQ(engine.liveCounts().nodes, nodes);
}

TEST_F(Menu, NothingOutlivesItNotEvenAHowToPlayPage) {
  auto doomed = std::make_unique<menucls>(MenuContext{engine, sheets, utility, levels, parse, ads}, view);
  doomed->grid = &board;
  // Sharing the recorder makes any late close from this menu show up in dismissed.
  doomed->aftermsgclosed = menu.aftermsgclosed;
  doomed->open(MenuPage::Begin);
  // The menu now has a page, a message with a pending automatic close and a how-to-play page, all
  // of which it must take down with it.
  doomed->showmessage("PASS", MessageOption::Result, true);
  doomed->showhowtoplay(1);
  wait(1s);
  doomed->destroy();
  doomed->showmessage("too late");
  doomed.reset();
  // The reply arrives after the menu has been deleted, so its handler must not touch the menu any
  // more.
  parse.queries.at(0).onReply({.results = {{}}});

  EXPECT_FALSE(image("images/howtoplay.jpg"));
  wait(5s);
  EXPECT_FALSE(board.touchenabled);
  EXPECT_THAT(dismissed, IsEmpty());
  // A newly built screen gives the counts to match, so anything left behind by the second menu
  // would make them differ.
  EXPECT_EQ(engine.liveCounts(), LevelScreen().engine.liveCounts());
}

TEST_F(Menu, EachGoalIsJudgedByTheCountsThatTheBoardHas) {
  using enum GoalType;
  // The grid boards fill in only these two counters, which is why FreeHangingSkulls cannot be
  // judged on them and stays empty.
  const GoalCounters gridDone{.blockcount = 0, .cellCoverCnt = -1}, gridUndone{.blockcount = 1, .cellCoverCnt = 1};
  const GoalCounters mapDone{0, 0, true, 1, 0, {{3, 3}}, {{0, 0}}}, mapUndone{1, 1, false, 0, 1, {{2, 3}}, {{0, 1}}};
  const std::optional<bool> unjudged;
  const struct {
    GoalType type;
    std::array<std::optional<bool>, 4> pass;  // on each of the boards above
  } cases[] = {
      {ClearGlass, {false, false, true, false}},
      {ClearChains, {true, false, true, false}},
      {GearHead, {false, false, true, false}},
      {DropSkulls, {false, false, true, false}},
      {ClearCovers, {true, false, true, false}},
      {KeepCrystals, {false, false, true, false}},
      {FreeHangingSkulls, {unjudged, unjudged, true, false}},
      {None, {unjudged, unjudged, unjudged, unjudged}},
  };
  const std::array boards{gridDone, gridUndone, mapDone, mapUndone};
  for (const auto& each : cases) {
    for (size_t k = 0; k < boards.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(each.type) << " on board " << k);
      // The goal under test is the second one; the first is left at its defaults.
      goals() = {{{}, {"Do it", each.type}}};
      describeLevel();
      board.counters = boards[k];
      menu.updateGameStats(0, goals());
      EXPECT_EQ(goals()[1].pass, each.pass[k]);
      // An empty optional does not equal true, so a goal that could not be judged gives Fail.
      EXPECT_EQ(menu.passfail, each.pass[k] == true ? Verdict::Pass : Verdict::Fail);
    }
  }
}

TEST_F(Menu, TheScoreGoalFollowsTheHudAndEveryScoreAddsToTheTotal) {
  hud.reset(0s, 10, 5, 0, 0, "Level 1");
  scoreTiles(4);
  menu.updateGameStats(4, goals());
  EXPECT_EQ(menu.passfail, Verdict::Fail);
  scoreTiles(1);
  menu.updateGameStats(5, goals());
  EXPECT_EQ(menu.passfail, Verdict::Pass);
  // Each call adds the score it is given: 4 and then 5 make 9.
  EXPECT_EQ(utility.gameSettings.skulls, 9);
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  // Adding 5 here would overflow, so the total has to stop at the largest value. Signed overflow
  // is undefined behaviour in C++.
  utility.gameSettings.skulls = most - 1;
  menu.updateGameStats(5, goals());
  EXPECT_EQ(utility.gameSettings.skulls, most);

  openPage(MenuPage::NoMoves);
  wait(1500ms);
  EXPECT_THAT(texts(), IsSupersetOf({"Matched Skulls 5", "Out of Moves - Try Again."}));
  EXPECT_EQ(sprites("thumbsup").size(), 1U);
}

}  // namespace
}  // namespace ossivar
