// Timers, transitions, scopes and faults.
#include <gmock/gmock.h>

#include "engine/fault.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

using testing::ElementsAre;

// The rig comes first because scope and top are made from its engine; being destroyed last, it
// also outlives them.
struct Clockwork : testing::Test {
  Callback note(const std::string& word) {
    return [this, word] { notes += word; };
  }

  playtest::Rig rig;
  Scope scope{rig.engine};
  Group top = rig.engine.stage.top;
  std::string notes;
};

// All four timers fall due within one frame: a and b at 3 ms, c and d at 12 ms, with ties going to
// the one created first. The timer for "e" is due at once but was created during the pass, so it
// waits for the next step.
TEST_F(Clockwork, TimersFireByDueTimeThenCreationAndNeverInsideTheirPass) {
  scope.after(12ms, note("c"));
  scope.after(3ms, [&] {
    notes += "a";
    scope.after(0ms, note("e"));
  });
  scope.after(3ms, note("b"));
  scope.after(12ms, note("d"));
  EXPECT_EQ(notes, "");
  rig.step();
  EXPECT_EQ(notes, "abcd");
  rig.step();
  EXPECT_EQ(notes, "abcde");
}

TEST_F(Clockwork, ARepeatingTimerKeepsItsScheduleAndAPauseDelaysIt) {
  int ticks = 0;
  const Task timer = scope.every(10ms, [&] { ++ticks; });
  scope.every(100ms, note("x"), 3);
  rig.wait(10s);
  // A timer shorter than a frame fires several times in one step to keep its schedule: 10 s / 10
  // ms = 1000. The paused 5 s are not made up for, so one more second gives 1100 and not 1600.
  EXPECT_EQ(ticks, 1000);
  EXPECT_EQ(notes, "xxx");
  timer.pause();
  rig.wait(5s);
  timer.resume();
  rig.wait(1s);
  EXPECT_EQ(ticks, 1100);
}

TEST_F(Clockwork, TransitionsTakeTheirStartWhenTheDelayEndsAndTheLaterWritesLast) {
  const Shape dot = top.addCircle(5);
  scope.animate(dot, {.x = 100, .move = Move::By, .delay = 500ms}, 1000ms, note("done"));
  scope.animate(dot, {.y = 100}, 1000ms);
  scope.animate(dot, {.y = -100}, 1000ms);
  scope.animate(dot, {.scale = 3, .move = Move::From}, 1000ms);
  scope.animate(dot, {.alpha = 0, .ease = Ease::ContinuousLoop}, 1000ms);
  EXPECT_EQ(dot->xScale, 3);
  // Set after the delayed move was created but before it starts. The move reads its start when the
  // delay ends, so it finishes at 40 + 100 = 140.
  dot->x = 40;
  rig.wait(500ms);
  // Both y transitions run at once and the later one wins: halfway from 0 to -100 is -50. The
  // continuous loop is at its far end here, alpha 0, and is back at 1 when it finishes.
  EXPECT_NEAR(dot->y, -50, 1e-6);
  EXPECT_NEAR(dot->alpha, 0, 1e-6);
  rig.wait(1000ms);
  EXPECT_EQ(notes, "done");
  EXPECT_EQ(dot.position(), Point(140, -100));
  EXPECT_EQ(dot->yScale, 1);
  EXPECT_EQ(dot->alpha, 1);
}

TEST_F(Clockwork, EveryEasingRunsFromStartToEndWithoutAJump) {
  // Relies on ContinuousLoop being the last Ease; one added after it would not be checked.
  for (int code = 0; code <= static_cast<int>(Ease::ContinuousLoop); ++code) {
    const auto ease = static_cast<Ease>(code);
    for (int step = 0; step < 1000; ++step)
      ASSERT_NEAR(eased(ease, step / 1000.0), eased(ease, (step + 1) / 1000.0), 0.02) << code << " at " << step;
  }
  // At this point the bounce formula's squared term is zero, which leaves the constant 0.75.
  EXPECT_NEAR(eased(Ease::OutBounce, 1.5 / 2.75), 0.75, 1e-9);
}

TEST_F(Clockwork, AnOwnerMayBeDestroyedFromInsideItsOwnCallback) {
  const LiveCounts before = rig.engine.liveCounts();
  for (int kind = 0; kind < 4; ++kind) {
    auto owner = std::make_unique<Scope>(rig.engine);
    const Shape pad = top.addRect({100, 100}).at(50, 50);
    // Destroys the scope and the node its own job is running on. The 40 letters are meant to be
    // too long for a string's internal buffer, so reading them afterwards shows whether the
    // captures were kept alive.
    const auto leave = [&, word = std::string(40, 'k')] {
      owner.reset();
      pad.remove();
      notes += word.front();  // what it captured is still there
      return true;
    };
    // Two equal jobs fall due together. The first destroys their owner and the second must then
    // stay silent, so each of the four kinds adds a single "k".
    for (int twice = 0; twice < 2; ++twice) {
      if (kind == 0) owner->every(5ms, leave);
      if (kind == 1) owner->animate(pad, {.alpha = 0.5}, 10ms, leave);
      if (kind == 2) owner->onFrame(leave);
      if (kind == 3) owner->onTouch(pad, [leave](const Touch&) { return leave(); });
    }
    const auto reply = owner->guard(note("late"));
    rig.tap({50, 50});
    reply();
    EXPECT_EQ(rig.engine.liveCounts(), before);
  }
  EXPECT_EQ(notes, "kkkk");
  EXPECT_EQ(rig.faults.size(), 0U);
}

TEST_F(Clockwork, AGoneNodeEndsItsJobsAndFaultsOnUse) {
  const Group group = top.addGroup();
  const Shape dot = group.addCircle(5);
  const Task moving = scope.animate(dot, {.x = 9}, 100ms, note("arrived"));
  group.remove();
  EXPECT_FALSE(dot);
  EXPECT_FALSE(moving);
  // Removing or animating a node that is gone does nothing; writing to it or inserting it throws.
  dot.remove();
  scope.animate(dot, {.x = 9}, 100ms, note("arrived"));
  rig.wait(200ms);
  EXPECT_EQ(notes, "");
  EXPECT_THROW(dot->x = 1, Fault);
  EXPECT_THROW(top.insert(dot), Fault);
}

TEST_F(Clockwork, AFaultIsReportedOnceAndTheFrameGoesOn) {
  // The error handler throws as well. That second fault reaches the console but is not reported
  // again, or handling it could go on without end.
  scope.onError([](const UnhandledError&) -> bool { throw Fault("a second one"); });
  scope.after(1ms, [&] { top.addImage("images/nothing.png", {1, 1}); });
  scope.after(2ms, note("next"));
  rig.step();
  EXPECT_EQ(notes, "next");
  EXPECT_THAT(rig.faults, ElementsAre(testing::MatchesRegex(".*/assets.cpp:[0-9]+: missing asset images/nothing.png")));
  EXPECT_EQ(rig.device.console.size(), 2U) << "nobody handled either, so both reach the console";
}

TEST_F(Clockwork, ABodyFallsFollowsItsNodeAndGoesWithIt) {
  Physics& physics = rig.engine.physics;
  physics.start();
  const Group layer = top.addGroup().at(300, 300);
  const Shape ball = layer.addCircle(10), hook = layer.addCircle(10).at(200, 0), load = layer.addCircle(10).at(200, 60);
  physics.addBody(ball, {.radius = 10, .sensor = true, .name = "ball"});
  physics.addBody(hook, {.type = BodyType::Static, .sensor = true});
  physics.addBody(load, {.radius = 10});
  const Joint pivot = physics.addPivot(hook, load, hook.position());
  scope.listen(
      physics.contacts, [&](const Contact& contact) { notes += contact.otherName, hook.remove(); }, hook);

  scope.animate(hook, {.y = -100}, 500ms);
  rig.wait(1s);
  EXPECT_NEAR(ball->y, 9.8 / 2 * 30, 20) << "a second of falling, less what the air takes";
  // The hook rises to -100 and the load hangs 60 below it, so it settles at -40.
  EXPECT_NEAR(load->y, -40, 1);

  // Puts the ball on the hook to cause a contact. The listener removes the hook during that
  // contact, which takes its body and the joint along and leaves two of the three bodies.
  ball.setPosition(hook.position());
  rig.wait(100ms);
  EXPECT_EQ(notes, "ball");
  EXPECT_FALSE(pivot);
  EXPECT_EQ(physics.bodyCount(), 2);
}

}  // namespace
}  // namespace ossivar
