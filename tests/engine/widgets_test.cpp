/*
 * Plays touches against a scroll view, a button and a table view, then reads an offset, a counter
 * or a list of rows. Each test builds its widget on the rig's top stage group, since the fixture
 * is itself the rig, and waits out any motion before it looks.
 */
#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/table_view.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

struct Widgets : testing::Test, playtest::Rig {
  /// A drag that comes to a stand before the finger lifts.
  void dragAndHold(Point from, Point to) {
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, to);
    // Without this pause the finger would lift while moving, and the content would glide on.
    wait(300ms);
    touch(TouchPhase::Ended, to);
  }

  Rect frame{0, 0, 800, 1000};
  Scope listeners{engine};
};

TEST_F(Widgets, ContentFollowsTheFingerAndGlidesOnlyAfterAFlick) {
  const ScrollView scroller(engine, engine.stage.top, frame, 9000);
  dragAndHold({400, 900}, {300, 600});
  wait(1s);
  // Only the vertical part of the drag counts: 600 - 900 = -300, while the 100 sideways are
  // dropped.
  EXPECT_EQ(scroller.content.position(), Point(0, -300));

  swipe({400, 900}, {400, 700});
  wait(3s);
  const double rest = scroller.offset();
  // The finger alone accounts for -300 - 200 = -500; the rest must come from the glide.
  EXPECT_LT(rest, -800);
  wait(1s);
  EXPECT_EQ(scroller.offset(), rest);
}

TEST_F(Widgets, ScrollingStopsAtEitherEnd) {
  ScrollView scroller(engine, engine.stage.top, frame, 1200);
  swipe({400, 900}, {400, 100});
  wait(1s);
  // The end is frame height less content height, 1000 - 1200 = -200, though the finger travels
  // 800.
  EXPECT_EQ(scroller.offset(), -200);
  scroller.scrollTo(500, 100ms);
  wait(200ms);
  EXPECT_EQ(scroller.offset(), 0);
}

TEST_F(Widgets, TimedScrollReportsItsEndEvenWhenTheFingerTakesOver) {
  ScrollView scroller(engine, engine.stage.top, frame, 3000);
  int ends = 0;
  scroller.scrollTo(-2000, 2s, [&] { ++ends; });
  wait(1s);
  tap({400, 400});
  // The tap stops the motion halfway, yet the end is reported only when the full two seconds are
  // up.
  EXPECT_EQ(ends, 0);
  wait(2s);
  EXPECT_NEAR(scroller.offset(), -1000, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(Widgets, ButtonActsOnlyWhenPressedAndReleasedOnIt) {
  int releases = 0;
  const auto count = [&] { ++releases; };
  addButton(engine, listeners, engine.stage.top, {.label = "Go", .size = {200, 80}, .onRelease = count}).at(400, 400);
  swipe({400, 400}, {400, 600});
  swipe({400, 600}, {400, 400});
  touch(TouchPhase::Began, {400, 400});
  touch(TouchPhase::Cancelled, {400, 400});
  EXPECT_EQ(releases, 0);
  dragAndHold({350, 400}, {450, 410});
  EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, TableReleasesTheRowUnderAStillFinger) {
  std::vector<int> released;
  const TableView table(engine, engine.stage.top,
                        {frame, 30, 50, white, [](int, const Group&) {}, [&](int row) { released.push_back(row); }});
  tap({100, 125});
  swipe({100, 125}, {300, 125});
  // Scrolls up by 200, so the same tap at y 125 now meets row (125 + 200) / 50 = 6 instead of row
  // 2.
  dragAndHold({100, 525}, {100, 325});
  tap({100, 125});
  EXPECT_THAT(released, testing::ElementsAre(2, 6));
}

}  // namespace
}  // namespace ossivar
