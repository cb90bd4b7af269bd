/*
 * Steps the particle system frame by frame and compares the specks it would draw with values
 * worked out by hand. The fixture makes a type and an emitter under one name, joins them, and puts
 * the emitter into one group while a second group can receive the particles. Nothing is born until
 * the update has been started. A particle already moves, fades and turns in the frame of its
 * birth, so a burst followed by 59 frames makes 60 steps; many of the expected numbers depend on
 * that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/node_data.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

constexpr Point middle{400, 700};

class ParticlesTest : public testing::Test {
 protected:
  ParticlesTest() { particles.startUpdate(); }

  /// Makes a type and an emitter in `home`, both called `name`.
  void make(const std::string& name, ParticleType type, const Emission& emission,
            const EmitterSetup& setup = {.position = middle}) {
    // The type is taken by value, so the image can be filled in without touching the caller's.
    type.images = {"gfx_particles/flare.png"};
    particles.createType(name, type, apart);
    particles.createEmitter(name, setup);
    particles.attach(name, name, emission);
    home.insert(particles.emitterGroup(name));
  }

  /// Replaces whatever there was by `count` particles, in the frame of their birth.
  void burst(const ParticleType& type, double count = 1, double rotation = 0) {
    // Has to come first: a name that is taken keeps its first owner, and the new type would be
    // ignored.
    particles.removeEffect("burst");
    make("burst", type, {count}, {.position = middle, .rotation = rotation});
    particles.startOnce("burst");
    rig.step();
  }

  // Copies the specks of the first batch among the group's direct children; without a batch the
  // result is empty.
  static std::vector<Speck> specksIn(const Group& group) {
    for (const Node& child : group.children())
      if (const auto* batch = std::get_if<BatchContent>(&child.data().content)) return batch->specks;
    return {};
  }
  Speck first() const { return specksIn(home).at(0); }
  // Counts the particles of the whole engine, whichever group they are in.
  int alive() const { return rig.engine.liveCounts().particles; }

  /// The least and the greatest measure among the particles in `home` come close to those bounds, and keep within them.
  void expectRange(const std::function<double(const Speck&)>& measure, double low, double high) const {
    std::vector<double> values;
    for (const Speck& speck : specksIn(home)) values.push_back(measure(speck));
    ASSERT_FALSE(values.empty());
    // Each extreme must lie within a twentieth of the range from its bound. For -40 to 40 the
    // slack is 2, so the least value must be between -40 and -36. It takes many particles to get
    // that close: with 300 spread evenly, a miss is a matter of less than one in a million. Equal
    // bounds leave no slack and demand one exact value.
    const double slack = (high - low) / 40;
    EXPECT_NEAR(std::ranges::min(values), low + slack, slack + 1e-6);
    EXPECT_NEAR(std::ranges::max(values), high - slack, slack + 1e-6);
  }

  playtest::Rig rig;
  ParticleSystem& particles = rig.engine.particles;
  Group home = rig.engine.stage.top.addGroup();
  Group apart = rig.engine.stage.top.addGroup();
};

TEST_F(ParticlesTest, EmitsAtItsRateBetweenDelayAndEnd) {
  // At 60 frames a second, a rate of 6 gives 0.1 a frame: 21 frames make 2.1, so 2 are born, and
  // 30 make 3. A rate of 150 gives 2.5 a frame, or 15 in 6 frames. At a rate of 3 each round of
  // 500 ms makes 1.5 and drops the half, so four rounds give 4 and not 6.
  const struct {
    const char* what;
    Emission emission;
    bool loop;
    Duration after;
    int born;
  } cases[] = {
      {"the fraction carries over", {6, 500ms}, false, 350ms, 2},
      {"the last frame counts", {6, 500ms}, false, 500ms, 3},
      {"several in a frame", {150, 100ms}, false, 1s, 15},
      {"nothing during the delay", {60, 500ms, 300ms}, false, 300ms, 0},
      {"the whole duration after it", {60, 500ms, 300ms}, false, 2s, 30},
      {"a loop starts over", {6, 500ms}, true, 2s, 12},
      {"and drops its fraction", {3, 500ms}, true, 2s, 4},
  };
  for (const auto& test : cases) {
    // Particles that live for an hour cannot die during the test, so the number alive is the
    // number born.
    make("e", {.lifeSpan = 1h}, test.emission, {.position = middle, .loop = test.loop});
    particles.start("e");
    rig.wait(test.after);
    EXPECT_EQ(alive(), test.born) << test.what;
    particles.removeEffect("e");
  }
}

TEST_F(ParticlesTest, BirthFillsTheShapesAndSpreads) {
  const auto distance = [](const Speck& s) { return (s.position - middle).length(); };
  const auto across = [](const Speck& s) { return s.position.x - middle.x; };
  const auto down = [](const Speck& s) { return s.position.y - middle.y; };

  // The emitter's turn of 90 degrees stands the line upright: no spread across, the full radius up
  // and down.
  burst({.emissionShape = EmissionShape::Line, .emissionRadius = 40}, 300, 90);
  expectRange(across, 0, 0);
  expectRange(down, -40, 40);
  burst({.emissionShape = EmissionShape::Ring, .emissionRadius = 40}, 300);
  expectRange(distance, 40, 40);
  expectRange(down, -40, 40);
  burst({.emissionShape = EmissionShape::Disc, .emissionRadius = 40}, 300);
  expectRange(distance, 0, 40);

  burst({.launchSpeed = 60,
         .speedSpread = 120,
         .directionSpread = 40,
         .startAngle = 10,
         .angleSpread = 5,
         .startOpacity = 0.2,
         .opacitySpread = 0.5,
         .startScale = 2,
         .scaleSpread = 1},
        300, 90);
  // Speeds run from 60 to 180 a second, so the step in the birth frame covers 1 to 3. The
  // direction spread of 40 is split evenly to both sides, while the other spreads only add to
  // their start value.
  expectRange(distance, 1, 3);
  expectRange([&](const Speck& s) { return degrees(std::atan2(down(s), across(s))); }, -20, 20);
  // The emitter's 90, the start angle of 10 and a spread of 1 to 5 add up to 101 to 105.
  expectRange(&Speck::rotation, 101, 105);
  expectRange([](const Speck& s) { return s.color.a; }, 0.2, 0.7);
  expectRange([](const Speck& s) { return s.size.width; }, 32, 48);
}

TEST_F(ParticlesTest, FliesSlowsFallsAndTurns) {
  burst({.lifeSpan = 2s, .launchSpeed = 120, .speedChange = -1, .spin = 30, .turnsWithEmitter = false}, 1, 90);
  rig.wait(59 * framePeriod);
  // The speed loses a sixtieth of itself after each step, so the 60 steps sum to this closed form.
  // The rotation holds only the spin, as turnsWithEmitter is off.
  EXPECT_NEAR(first().position.x - middle.x, 120 * (1 - std::pow(59.0 / 60, 60)), 1e-6);
  EXPECT_NEAR(first().rotation, 30, 1e-6);

  burst({.lifeSpan = 2s, .launchSpeed = 100, .fallWeight = 0.5, .spin = 30, .facesMotion = true});
  EXPECT_NEAR(first().rotation, 0, 1e-6);
  rig.wait(59 * framePeriod);
  // Each step moves first and then gains speed, so the fall adds up 0 to 59 sixtieths of 490,
  // which is 490 * 59 / 120. The particle ends up falling and faces straight down; the sign of 180
  // is left open. Its spin has no effect while it faces its motion.
  EXPECT_NEAR(first().position.y - middle.y, -100 + 490 * 59.0 / 120, 1e-6);
  EXPECT_NEAR(std::abs(first().rotation), 180, 1e-6);
}

TEST_F(ParticlesTest, WaxesToItsCapsThenWanes) {
  burst({.lifeSpan = 9s,
         .startOpacity = 0,
         .fadeInRate = 3,
         .fadeOutRate = -0.5,
         .fadeOutStart = 500ms,
         .growthRate = 4,
         .shrinkRate = -1,
         .shrinkStart = 1s,
         .scaleCap = 2,
         .tintChange = {-2, -0.2, 0}});
  rig.wait(400ms);
  // After 25 steps opacity would be 1.25 and scale about 2.67; they are held at 1 and at the cap
  // of 2, which is 32 wide for an image of 16.
  EXPECT_EQ(first().color.a, 1);
  EXPECT_EQ(first().size, Size(32, 32));
  rig.wait(1100ms - framePeriod);
  // At 1.5 s, one second of fading has taken 0.5, and half a second of shrinking has brought the
  // scale to 1.5, or 24. Red would be below zero and stops at 0, while green has lost 0.3.
  EXPECT_NEAR(first().color.a, 0.5, 1e-6);
  EXPECT_NEAR(first().size.width, 24, 1e-6);
  EXPECT_EQ(first().color.r, 0);
  EXPECT_NEAR(first().color.g, 0.7, 1e-6);

  burst({.startOpacity = 0.01});
  EXPECT_EQ(first().color.a, 0);
}

TEST_F(ParticlesTest, DiesOfAgeFadingShrinkingOrLeavingTheScreen) {
  // The frames are counted after the birth frame. Fading takes 0.1 a frame and needs ten, the
  // first of them at birth, hence 9. Shrinking starts at frame 6 and also needs ten, so it ends
  // with frame 15.
  const struct {
    const char* what;
    ParticleType type;
    int framesShown;
  } cases[] = {
      {"age", {.lifeSpan = 200ms}, 12},
      {"fading from birth", {.fadeInRate = 60, .fadeOutRate = -6}, 9},
      {"unseen, but not fading out", {.startOpacity = 0}, 60},
      {"shrinking", {.shrinkRate = -6, .shrinkStart = 100ms}, 15},
      {"the top of the screen, not of its group", {.launchSpeed = 1800}, 6},
      {"allowed off screen", {.launchSpeed = 1800, .diesOffScreen = false}, 60},
  };
  // Lifts the particles to 200 on the screen while they stay at 700 in their group. At 30 a frame,
  // the seventh move crosses the top edge.
  home->y = -500;
  for (const auto& test : cases) {
    burst(test.type);
    int frames = 0;
    for (; alive() > 0 && frames < 100; ++frames) rig.step();
    EXPECT_EQ(frames, test.framesShown) << test.what;
  }
}

TEST_F(ParticlesTest, LeavesATrailOnTopOfItsOwnGroupAtTheSamePlaceOnScreen) {
  home.at(100, 50).scaled(0.5);
  apart.at(0, 175);
  make("e", {.inParticleGroup = true}, {60, 1s});
  particles.start("e");
  rig.step();
  const Shape later = apart.addCircle(5);
  particles.emitterGroup("e").moveBy({100, 0});
  rig.step();
  // The emitter at (400, 700) in a group at half size is at (300, 400) on the screen, which is
  // (300, 225) in the other group. Moving it by 100 shifts it by 50 there.
  EXPECT_EQ(specksIn(apart).at(0).position, Point(300, 225));
  EXPECT_EQ(specksIn(apart).at(1).position, Point(350, 225));
  // The circle was added after the trail began, yet it is now the first child: the trail has moved
  // to the top.
  EXPECT_EQ(apart.children().front(), later);

  // Removing the group takes its particles with it, and the next one is born into the emitter's
  // own group.
  apart.remove();
  EXPECT_EQ(alive(), 0);
  rig.step();
  EXPECT_EQ(specksIn(home).size(), 1);
}

TEST_F(ParticlesTest, ParticlesOutliveTheirEmitterUntilClearedByItsName) {
  const LiveCounts before = rig.engine.liveCounts();
  for (const char* name : {"stopped", "deleted", "cut"}) {
    make(name, {}, {60, 1h});
    particles.start(name);
  }
  rig.wait(100ms);
  particles.stop("stopped");
  particles.deleteEmitter("deleted");
  particles.emitterGroup("cut").remove();
  particles.start("deleted");
  rig.wait(100ms);
  // Three emitters gave 6 particles each in 100 ms. None was added afterwards, since starting a
  // deleted name does nothing.
  EXPECT_EQ(alive(), 18);
  EXPECT_EQ(particles.emitterCount(), 1);
  EXPECT_EQ(particles.typeCount(), 1);

  particles.clearParticles("deleted");
  EXPECT_EQ(specksIn(home).size(), 12);
  particles.removeEffect("stopped");
  EXPECT_EQ(alive(), 6);
  // The last 6 have no emitter left and simply reach the end of their life.
  rig.wait(1s);
  EXPECT_EQ(rig.engine.liveCounts(), before);
}

TEST_F(ParticlesTest, ATakenNameKeepsItsFirstOwner) {
  make("e", {.startScale = 2}, {1});
  particles.createType("e", {.images = {"gfx_particles/flare.png"}, .startScale = 5});
  particles.createEmitter("e", {.position = {1, 1}});
  particles.startOnce("e");
  rig.step();
  EXPECT_EQ(first().size.width, 32);
  EXPECT_EQ(first().position, middle);
}

TEST_F(ParticlesTest, CleanUpRemovesEverythingAndHaltsTheUpdate) {
  const LiveCounts before = rig.engine.liveCounts();
  burst({}, 5);
  particles.createType("unattached", {.images = {"gfx_particles/flare.png"}});
  particles.cleanUp();
  EXPECT_EQ(rig.engine.liveCounts(), before);
  EXPECT_EQ(particles.typeCount(), 0);

  burst({}, 5);
  // After the clean-up the burst is made and started but not born; it comes with the first step
  // once the update runs again.
  EXPECT_EQ(alive(), 0);
  particles.startUpdate();
  rig.step();
  EXPECT_EQ(alive(), 5);
}

}  // namespace
}  // namespace ossivar
