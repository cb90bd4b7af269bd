// The display tree, the finger, scenes and alerts.
#include <gmock/gmock.h>

#include "engine/fault.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

// The fixture for touches, scenes and alerts. Handlers write short marks into notes, and a test
// compares the whole string, which checks the order of events as well as their presence. The
// members depend on the order they are declared in: scope and top are built from the engine, which
// lives in the rig.
struct OnStage : testing::Test {
  /// Notes the first letter of each touch phase, in capitals for a tap.
  void watch(const Node& node, const std::string& name, bool claims) {
    // The letters follow the order of the phases: began, moved, ended, cancelled. The return value
    // says whether the node claims the touch.
    scope.onTouch(node, [=, this](const Touch& touch) {
      notes += name + "bmec"[static_cast<int>(touch.phase)] + " ";
      return claims;
    });
    // The tap is noted but not claimed, whatever the claims argument says.
    scope.onTap(node, [=, this](const Touch&) { return notes += name + "TAP ", false; });
  }
  // Empties the notes as it returns them, so the next check sees only what happened since.
  std::string taken() { return std::exchange(notes, ""); }

  playtest::Rig rig;
  Engine& engine = rig.engine;
  Scope scope{engine};
  Group top = engine.stage.top;
  std::string notes;
};

TEST_F(OnStage, GroupsNestTransformsAndAnchorsMoveTheBox) {
  const Group outer = top.addGroup().at(100, 100).rotated(90).scaled(2);
  // In the group's units the bar spans x 10 to 50 and y -5 to 5. Turned and doubled, that is y 100
  // + 20 = 120 to 100 + 100 = 200, and a width of 2 * 10 = 20.
  const Shape bar = outer.addRect({40, 10}).anchored(0, 0.5).at(10, 0);
  const Rect bounds = bar.bounds();
  EXPECT_NEAR(bounds.top, 120, 1e-9);
  EXPECT_NEAR(bounds.bottom, 200, 1e-9);
  EXPECT_NEAR(bounds.width(), 20, 1e-9);
  EXPECT_NEAR(bar.contentToLocal({100, 200}).x, 40, 1e-9);
  // A group cannot be put inside its own descendant, which would make the tree a loop.
  EXPECT_THROW(outer.addGroup().insert(outer), Fault);
}

TEST_F(OnStage, SequencesLoopOrRestOnTheirLastFrame) {
  const SpriteSet set("sprites/joker.png", {std::vector<SheetFrame>(3, {0, 0, 8, 8}), 8, 8},
                      {{"none", {}, 0ms}, {"loop", {3, 1}, 200ms}, {"once", {1, 2}, 200ms, 1}});
  const Sprite sprite = top.addSprite(set, "none"), once = top.addSprite(set, "once");
  EXPECT_EQ(sprite.frame(), std::nullopt);
  sprite.play("loop");
  // The 200 ms are for the whole sequence, so each of the two frames lasts 100 ms. The first
  // sequence goes 3, 1, 3, 1, while the one limited to a single run goes 1, 2 and then stays on 2.
  for (const auto& [looping, resting] : {std::pair{3, 1}, {1, 2}, {3, 2}, {1, 2}}) {
    EXPECT_EQ(sprite.frame(), looping);
    EXPECT_EQ(once.frame(), resting);
    rig.wait(100ms);
  }
  EXPECT_THROW(sprite.play("other"), Fault);
}

TEST_F(OnStage, TextWrapsAtBlanksAndShrinksToFit) {
  const std::string words = "Swipe to match three or more skulls";
  const Size line = top.addText(words, {.size = 40}).size();
  const Size wrapped = top.addText(words, {.size = 40, .wrapWidth = line.width * 0.7}).size();
  EXPECT_NEAR(wrapped.height, 2 * line.height, 1e-9);
  EXPECT_NEAR(top.addText(words, {.size = 40, .fitWidth = 200}).width(), 200, 1e-6);
  EXPECT_LE(top.addText(words, {.size = 40, .wrapWidth = 200, .fitHeight = 90}).height(), 90);
  // A word without blanks cannot wrap and is shrunk to the width instead. The two bytes at its end
  // are not valid UTF-8, one never allowed and one that starts an unfinished character, and must
  // not upset the measuring.
  EXPECT_NEAR(top.addText(std::string(200, 'x') + "\xff\xe2", {.size = 40, .wrapWidth = 200}).width(), 200, 1e-9);
}

TEST_F(OnStage, ACanvasFadesToNothing) {
  const Canvas canvas = top.addCanvas({100, 100});
  canvas.stamp({.centre = {}, .radius = 10});
  int fades = 0;
  for (; canvas.stampCount() > 0 && fades < 100; ++fades) canvas.refresh(0.9);
  // 0.9 to the power of 52 is about 0.0042, still above 1/255, and to the power of 53 about
  // 0.0038, just below it. The limit of 100 only keeps the loop from running on.
  EXPECT_EQ(fades, 53);
}

TEST_F(OnStage, ATouchTravelsFrontToBackAndUpUntilClaimed) {
  const Shape floor = top.addRect({400, 400}), glass = top.addRect({400, 400});
  const Group group = top.addGroup();
  const Shape back = group.addRect({100, 100}), front = group.addRect({100, 100});
  const Shape hidden = top.addRect({100, 100}).withAlpha(0);
  watch(floor, "floor.", true);
  watch(glass, "glass.", true);
  watch(group, "group.", false);
  watch(back, "back.", false);
  watch(front, "front.", false);
  watch(hidden, "hidden.", true);
  rig.touch(TouchPhase::Began, {10, 10});
  // Nodes added later lie in front. The hidden one is skipped despite being foremost, the group
  // hears the touch once, after the first of its children, and the glass claims it before the
  // floor.
  EXPECT_EQ(taken(), "front.b group.b back.b glass.b ");
  group.remove();
  rig.touch(TouchPhase::Ended, {12, 10});
  EXPECT_EQ(taken(), "glass.e glass.TAP ") << "the tap does not pass the glass either";

  hidden->touchableWhenHidden = true;
  rig.swipe({10, 10}, {10, 11}, 500ms);
  EXPECT_THAT(taken(), testing::EndsWith("hidden.m hidden.e ")) << "too slow for a tap";
}

TEST_F(OnStage, TheFocusTakesTheRestOfATouch) {
  const Shape left = top.addRect({100, 100}).at(50, 50), right = top.addRect({100, 100}).at(150, 50);
  watch(left, "left.", true);
  watch(right, "right.", true);
  rig.touch(TouchPhase::Began, {50, 50});
  engine.input.setFocus(left);
  rig.touch(TouchPhase::Moved, {150, 50});
  rig.touch(TouchPhase::Cancelled, {150, 50});
  // A cancelled touch ends the focus as well, so a new touch goes to the node under it.
  rig.touch(TouchPhase::Began, {150, 50});
  EXPECT_EQ(taken(), "left.b left.m left.c right.b ");
}

TEST_F(OnStage, TheSwipeRule) {
  // The limits are inclusive: 10 units and 400 ms still count. The longer axis is what is
  // measured, so (9, 9) fails although its length is 12.7. On a tie the vertical direction wins,
  // and y grows downwards, so -20 is up.
  const struct {
    Point moved;
    Duration time;
    std::optional<Direction> direction;
  } cases[] = {{{10, 0}, 400ms, Direction::Right},
               {{9, 9}, 100ms, {}},
               {{50, 0}, 401ms, {}},
               {{-30, 29}, 50ms, Direction::Left},
               {{20, -20}, 50ms, Direction::Up},
               {{-20, 20}, 50ms, Direction::Down}};
  for (const auto& [moved, time, direction] : cases) {
    Swipe swipe;
    swipe.begin({TouchPhase::Began, {100, 100}, {}, 1000ms});
    const Touch lift{TouchPhase::Ended, Point{100, 100} + moved, {}, 1000ms + time};
    EXPECT_EQ(swipe.end(lift), direction);
    // The first end() uses up the swipe, and a second one without begin() gives nothing.
    EXPECT_EQ(swipe.end(lift), std::nullopt);
  }
}

// Writes its phases into the fixture's string, which it holds by reference, so the string must
// outlive the scene.
struct NotingScene : Scene {
  NotingScene(Engine& engine, std::string name, std::string& notes)
      : Scene(engine), name(std::move(name)), notes(notes) {
    note("create");
    scope.onTap(view.addRect({4000, 4000}), [this](const Touch&) { return note("tap"), true; });
  }
  ~NotingScene() override { note("destroy"); }
  void willShow() override { note("willShow"); }
  void didShow() override { note("didShow"); }
  void willHide() override { note("willHide"); }
  void didHide() override { note("didHide"); }
  bool isKept() const override { return name == "kept"; }
  void note(const char* phase) const { notes += name + "." + phase + " "; }

  std::string name;
  std::string& notes;
};

TEST_F(OnStage, SceneChangesRunTheirPhasesInOrderAndIgnoreTouches) {
  // The name is captured by value because the factory runs long after the loop variable is gone.
  for (const std::string name : {"a", "kept"})
    engine.scenes.add(name, [this, name](const auto&) { return std::make_unique<NotingScene>(engine, name, notes); });
  engine.scenes.gotoScene("a", SceneEffect::Fade, 0ms);
  // A change is only asked for here; it starts with the next step.
  EXPECT_EQ(taken(), "");
  rig.step();
  EXPECT_EQ(taken(), "a.create a.willShow a.didShow ");

  engine.scenes.gotoScene("kept", SceneEffect::SlideUp, 500ms);
  rig.wait(250ms);
  // Halfway through the change, neither scene may get the tap.
  rig.tap({400, 100});
  EXPECT_EQ(taken(), "a.willHide kept.create kept.willShow ");
  rig.wait(250ms);
  rig.tap({400, 100});
  EXPECT_EQ(taken(), "a.didHide a.destroy kept.didShow kept.tap ");

  for (const char* name : {"a", "kept"}) {
    // Drops the notes of the earlier change, leaving only the return to the kept scene, which
    // shows again without being created anew.
    taken();
    engine.scenes.gotoScene(name, SceneEffect::Fade, 100ms);
    rig.wait(200ms);
  }
  EXPECT_EQ(taken(), "a.willHide kept.willShow a.didHide a.destroy kept.didShow ");
  EXPECT_TRUE(engine.scenes.current()->view.isShown());
  EXPECT_THROW(engine.scenes.gotoScene("nowhere", SceneEffect::Fade, 0ms), Fault);
  // Destroys the kept scene while notes still exists. The fixture's string is destroyed before its
  // rig, and the scene's destructor writes to it.
  engine.scenes.clear();
}

TEST_F(OnStage, AlertsWaitTheirTurnAndAreNotRepeated) {
  const auto answer = [this](int position) { notes += std::to_string(position); };
  for (const char* title : {"First", "Second", "First"}) engine.alerts.show({title, "Text", {"Yes", "No"}, answer});
  EXPECT_FALSE(rig.shows("Second"));
  rig.tap(rig.findText("No").localToContent());
  EXPECT_TRUE(rig.shows("Second"));
  rig.tap(rig.findText("Yes").localToContent());
  // Positions count from 1: "No" in the first alert gives 2, "Yes" in the second gives 1. The
  // repeated "First" was dropped, so no text remains.
  EXPECT_EQ(notes, "21");
  EXPECT_TRUE(rig.texts().empty());
}

TEST_F(OnStage, TheTapThatDismissesAnAlertDoesNotReachWhatItUncovers) {
  watch(top.addRect({4000, 4000}), "floor.", false);
  engine.alerts.show({"Title", "Text", {"Dismiss"}});
  const Point button = rig.findText("Dismiss").localToContent();
  rig.tap(button);
  // Even the touch's beginning must not reach the floor, although the alert is gone by the time
  // the tap is over. The second tap at the same point shows that the floor was there to be hit.
  EXPECT_EQ(taken(), "");
  rig.tap(button);
  EXPECT_EQ(taken(), "floor.b floor.e floor.TAP ");
}

}  // namespace
}  // namespace ossivar
