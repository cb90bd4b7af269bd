// The crystal-skull bonus scene: the wheel, the story and the portal.
#include "engine/fault.h"
#include "played_game.h"
#include "scenes/skullCircle.h"
#include "scenes/story.h"

namespace ossivar {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct Bonus : SceneTest {
  void enter(int skulls, int level = crystalGrid) {
    // Set before the scene is entered, so that the wheel is built for this number of skulls.
    settings().skullsfound = skulls;
    goTo("skullCircle", level);
  }
  const SkullWheel& wheel() { return current<BonusScene>().wheel(); }
};

TEST_F(Bonus, TheFirstSkullTellsItsStoryAndLeadsOnWithoutAnAdvertisement) {
  enter(1);
  // The story appears between 9.4 and 10.4 seconds after entering.
  wait(9400ms);
  EXPECT_FALSE(shows(story::ofSkull(1)));
  wait(1s);
  EXPECT_TRUE(shows(story::ofSkull(1)));
  EXPECT_EQ(wheel().beams().size(), 1);
  dismissMessage(story::ofSkull(1));
  choose(down);
  choose(right);
  expectChangeTo("scenebuilder2", 500ms, atLevel(crystalGrid + 1));
  EXPECT_TRUE(ads.interstitials.empty());
}

TEST_F(Bonus, BeamsTurnByTurnsAndKeepTheirSkullsForMinutes) {
  enter(2, timedTileMap);
  dismissMessage(story::ofSkull(2));
  wait(120s);
  const auto& beams = wheel().beams();
  ASSERT_EQ(beams.size(), 2);
  // More than ten full turns in two minutes; the second beam turns just as far the other way.
  EXPECT_GT(beams[0].image->rotation, 3600);
  EXPECT_LT(beams[1].image->rotation, -3600);
  EXPECT_EQ(beams[1].skull1.sequence(), "skull2");
  for (const SkullWheel::Beam& beam : beams) {
    // The outer end of the beam lies 275 from its middle. Gear and skull must still be within 2
    // units of it after all those turns, so small errors may not add up from frame to frame.
    const Point end = beam.image.localToContent({0, 275});
    EXPECT_LT((beam.gear1.localToContent() - end).length(), 2);
    EXPECT_LT((beam.skull1.localToContent() - end).length(), 2);
    const double before = beam.gear1->rotation;
    wait(1s);
    // A gear turns 100 degrees a second in the direction of its own beam, give or take 5.
    EXPECT_NEAR(beam.gear1->rotation - before, 100 * beam.rdir, 5);
  }
  choose(right);
  expectChangeTo("endGame", 500ms, atLevel(timedTileMap + 1));
}

TEST_F(Bonus, TheTwelfthSkullOpensThePortalHome) {
  const LiveCounts nothing = liveAfterLeaving();
  // Fifteen found skulls must behave exactly like twelve, because the wheel has no more places.
  for (const int found : {12, 15}) {
    enter(found);
    dismissMessage(story::ofSkull(12));
    EXPECT_EQ(wheel().skullcnt(), 12);
    for (size_t k = 2; k < 12; ++k) {
      // Neighbours turn opposite ways, so a beam is compared with the one two places before it.
      // Six beams spread evenly are 60 degrees apart, and at that angle the distance between two
      // ends equals the radius, 275.
      const Point apart = wheel().beams()[k].gear1.position() - wheel().beams()[k - 2].gear1.position();
      EXPECT_NEAR(apart.length(), 275, 20) << "six beams that turn one way stand evenly round the wheel";
    }
    dismissMessage(story::farewell());
    EXPECT_EQ(menu().status, MenuStatus::Closed);
    // Half a second before the limit the scene must still be there, which pins the change to
    // between 11.5 and 12 seconds.
    wait(11500ms);
    EXPECT_EQ(scene(), "skullCircle");
    expectChangeTo("home", 500ms, snapping("slideIndex", crystalGrid));
    EXPECT_EQ(liveAfterLeaving(), nothing);
  }
}

TEST_F(Bonus, CanBeLeftThroughTheHandleAtAnyMoment) {
  const LiveCounts nothing = liveAfterLeaving();
  const auto leaveAfter = [&](Duration stay) {
    wait(stay);
    // Drops the change that led into the scene, so that only the departure is counted below.
    changes.clear();
    openMenu();
    choose(left);
    expectChangeTo("mainScene", 500ms, snapping("sceneIndex", crystalGrid));
    // Long enough for a second change to turn up if something still pending in the scene could
    // cause one.
    wait(6s);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(liveAfterLeaving(), nothing) << stay.count();
  };
  // Eight moments from 0 to 3150ms, all of them before the story appears.
  for (Duration stay = 0ms; stay < 3500ms; stay += 450ms) {
    enter(3);
    leaveAfter(stay);
  }
  for (const int messages : {1, 2}) {
    // After the farewell, five seconds fall within the time the portal needs, so leaving then has
    // to cancel its own change of scene.
    for (const Duration stay : {0ms, 5000ms}) {
      enter(12);
      dismissMessage(story::ofSkull(12));
      if (messages == 2) dismissMessage(story::farewell());
      leaveAfter(stay);
    }
  }
}

TEST_F(Bonus, AnErrorGetsAnAlertAndALogRecordOfItsOwn) {
  enter(1);
  watcher.after(0ms, [] { throw Fault("on purpose"); });
  step();
  // Takes the fault out and leaves the list empty. With no fault recorded, at(0) throws and the
  // test fails here.
  const std::string message = std::exchange(faults, {}).at(0);
  EXPECT_EQ(engine.alerts.pending().size(), 2);
  EXPECT_EQ(engine.alerts.pending().back().title, "ERROR OCCURED");
  EXPECT_THAT(device.console, Contains(HasSubstr("onError - event.errorMessage: " + message)));
}

}  // namespace
}  // namespace ossivar
