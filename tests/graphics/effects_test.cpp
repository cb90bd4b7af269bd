/*
 * Runs coded particle effects on a rig and checks their names, groups, emission, directions and
 * clean-up. Tests create effects through P, let the rig's time pass, and read either the particle
 * system's counts or the specks batched in the flashes group. Those that check for leftovers take
 * the live counts before the first effect and expect the same counts at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/node_data.h"
#include "graphics/effect_table.h"
#include "graphics/particleCLS.h"
#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

class EffectsTest : public testing::Test {
 protected:
  EffectsTest() { particles.startUpdate(); }

  // Reads the batch in the group's last child, as it stands at this moment. No children gives an
  // empty list; a last child with other content makes std::get throw.
  std::vector<Speck> flashing() const {
    return flashes.children().empty() ? std::vector<Speck>()
                                      : std::get<BatchContent>(flashes.children().back().data().content).specks;
  }

  /// Where the far ends of the bolts lie from their roots, as steps to a neighbouring cell.
  std::set<std::pair<long, long>> reaches() const {
    std::set<std::pair<long, long>> steps;
    for (const Speck& bolt : flashing()) {
      // An anchorY of 0 gives length 1 and an anchorY of 1 gives -1, so at rotation 0 the far end
      // is (0, 1) or (0, -1). Rounding lifts the 0.71 of a diagonal to a full step.
      const Point end = Point::polar(1 - 2 * bolt.anchorY, radians(bolt.rotation + 90));
      steps.emplace(std::lround(end.x), std::lround(end.y));
    }
    return steps;
  }

  // Must stay the first member: those below are built from it, in order, and destroyed before it.
  playtest::Rig rig;
  ParticleSystem& particles = rig.engine.particles;
  particleCLS P{particles};
  Group tile = rig.engine.stage.top.addGroup().at(400, 700);
  Group flashes = rig.engine.stage.top.addGroup();
  const EffectOptions looping{.emtrDspg = tile, .partDspg = flashes, .l = true, .startEmtr = true};
};

TEST_F(EffectsTest, NamesCountKnownCodesForTheWholeRun) {
  EXPECT_EQ(P.CreateParticle("PWH"), "PWH1");
  for (const char* unknown : {"pwh", "PWH1", ""}) EXPECT_EQ(P.CreateParticle(unknown), std::nullopt);
  // The number runs on across codes, so this is H1 followed by 2. Refused codes use up no number,
  // and cleanUp() does not restart the count.
  EXPECT_EQ(P.CreateParticle("H1"), "H12");
  EXPECT_EQ(particles.emitterCount(), 2);
  particles.cleanUp();
  EXPECT_EQ(P.CreateParticle("PWH"), "PWH3");
}

TEST_F(EffectsTest, GroupsFallBackToTheDefaults) {
  const auto emitterOf = [&](const EffectOptions& options) {
    return particles.emitterGroup(P.CreateParticle("PWV", options).value_or(""));
  };
  EXPECT_EQ(emitterOf({}).parent(), rig.engine.stage.top);
  P.EmitterDspgrp = flashes;
  EXPECT_EQ(emitterOf({.emtrDspg = tile}).parent(), tile);
  EXPECT_EQ(emitterOf({.x = 30, .y = 40, .startEmtr = true}).parent(), flashes);
  rig.wait(200ms);
  // No particle group was given, so finding the speck here shows that particles follow the
  // fallback group too.
  EXPECT_EQ(flashing().at(0).position, Point(30, 40));
}

TEST_F(EffectsTest, EveryEffectEmitsAndLeavesNothingBehind) {
  const LiveCounts before = rig.engine.liveCounts();
  // For these codes the flashes group must show no specks, although the options name it; for the
  // others it must.
  const std::set<std::string_view> besideTheEmitter = {"TD", "LV", "LVS", "CB", "V1"};
  EXPECT_EQ(effectTable().size(), 23);
  for (const auto& effect : effectTable()) {
    SCOPED_TRACE(effect.first);
    const auto name = P.CreateParticle(effect.first, looping);
    rig.wait(1s);
    // One look could miss a gap between bursts, so each of 150 steps in a row must find a live
    // particle.
    for (int frame = 0; frame < 150; ++frame, rig.step()) ASSERT_GT(particles.particleCount(), 0) << "it blinks";
    EXPECT_EQ(flashing().empty(), besideTheEmitter.contains(effect.first));
    particles.removeEffect(name);
    EXPECT_EQ(rig.engine.liveCounts(), before);
    EXPECT_EQ(particles.typeCount(), 0);
  }
}

TEST_F(EffectsTest, BoltsReachAlongTheLineOfFire) {
  const std::map<std::string, std::set<std::pair<long, long>>> lines = {
      {"PWH", {{-1, 0}, {1, 0}}}, {"PWV", {{0, -1}, {0, 1}}}, {"PWX", {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
      {"FBL", {{-1, 0}}},         {"FBR", {{1, 0}}},          {"FBU", {{0, -1}}},
      {"FBD", {{0, 1}}},          {"FBUL", {{-1, -1}}},       {"FBUR", {{1, -1}}},
      {"FBDR", {{1, 1}}},         {"FBDL", {{-1, 1}}}};
  for (const auto& [code, expected] : lines) {
    const auto name = P.CreateParticle(code, looping);
    // reaches() sees a single moment, so bolts in all expected directions must be showing together
    // by then.
    rig.wait(2s);
    EXPECT_EQ(reaches(), expected) << code;
    particles.removeEffect(name);
  }
}

TEST_F(EffectsTest, TitleLightningWaitsThenStrikesFourBoltsEachTime) {
  const std::string name = P.CreateParticle("H1", {.emtrDspg = tile, .partDspg = flashes, .r = 180}).value_or("");
  for (const double scale : {1.25, 2.0}) {
    rig.wait(1s);
    EXPECT_EQ(particles.particleCount(), 0);
    // Each type is addressed by the effect's name plus a suffix, here H11Flash1. The new scale
    // must reach the next strike: 256 * 1.25 = 320 high, then 512.
    particles.setParameter(name + "Flash1", &ParticleType::startScale, scale);
    particles.startOnce(name);
    rig.step();
    ASSERT_EQ(flashing().size(), 4);
    EXPECT_NEAR(flashing()[0].size.height, 256 * scale, 3);
    EXPECT_EQ(flashing()[0].rotation, 0);
  }
}

TEST_F(EffectsTest, TouchDustDoesNotPileUp) {
  const LiveCounts before = rig.engine.liveCounts();
  for (int touch = 0; touch < 20; ++touch) P.CreateParticle("TD", {.emtrDspg = tile, .ad = true, .startEmtr = true});
  rig.wait(500ms);
  // Five particles for each of the twenty touches are still alive, while their emitters and types
  // are already gone.
  EXPECT_EQ(particles.particleCount(), 100);
  EXPECT_EQ(particles.emitterCount(), 0);
  EXPECT_EQ(particles.typeCount(), 0);
  rig.wait(4s);
  EXPECT_EQ(rig.engine.liveCounts(), before);
}

}  // namespace
}  // namespace ossivar
