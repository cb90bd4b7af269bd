/*
 * Hangs skulls from ropes and chains in a rig with running physics, shoots bodies at them and
 * checks which come free, how steady the others hang and what is left afterwards. The fixture
 * supplies the shots and two measures, one for stretched links and one for movement. Time passes
 * only as the rig steps or waits, so the order of shots, waits and checks is what each test is
 * about. After every test the fixture also demands that the rig has noted no fault.
 */
#include <gtest/gtest.h>

#include "graphics/sheets.h"
#include "playtest/rig/rig.h"
#include "tilemap/hangingskullcls.h"
#include "tilemap/hskullchainscls.h"

namespace ossivar::tilemap {
namespace {

struct HangingSkulls : testing::Test {
  HangingSkulls() { rig.engine.physics.start(); }
  void TearDown() override { EXPECT_EQ(rig.faults, std::vector<std::string>{}); }

  /// Sends a body up a column as fast as a fireball flies.
  void shoot(int column, std::string_view name = fireballBodyName) {
    // The ball starts below the column and is removed as its flight ends. The wait is as long as
    // the flight, so a shot is over when `shoot` returns.
    const Group ball = layer.addGroup().at(rigging.columnX(column), 348);
    rig.engine.physics.addBody(ball, {.radius = 5, .sensor = true, .name = std::string(name)});
    scope.animate(ball, {.y = -348}, 1500ms, [ball] { ball.remove(); });
    rig.wait(1500ms);
  }

  /// The longest distance between neighbouring links.
  static double widestGap(const std::vector<Image>& links) {
    // Stays 0 with fewer than two links.
    double widest = 0;
    for (size_t k = 1; k < links.size(); ++k)
      widest = std::max(widest, (links[k].position() - links[k - 1].position()).length());
    return widest;
  }

  /// How far a node strays in two seconds.
  double restlessness(const Node& node) {
    // Takes the largest distance on the way, not the one at the end, since a swing may be back at
    // its start after 120 frames.
    const Point start = node.position();
    double furthest = 0;
    for (int frame = 0; frame < 120; ++frame, rig.step())
      furthest = std::max(furthest, (node.position() - start).length());
    return furthest;
  }

  // The order of these members matters: each is built from those above it.
  playtest::Rig rig;
  Scope scope{rig.engine};
  Sheets sheets{rig.engine.assets.folder};
  Group layer = rig.engine.stage.top.addGroup().at(0, 200);
  Rigging rigging{rig.engine, layer};
};

TEST_F(HangingSkulls, SinkIntoSightSwingWhenPokedAndComeToRest) {
  hangingskullcls piece(rigging);
  for (const int column : {2, 4, 6, 8}) piece.create(column);
  piece.startMoving();
  rig.wait(12s);
  const Image poked = piece.Skulls[0]->image;
  const Point finger = poked.localToContent();
  // A nudge of 5 units is enough to set the skull swinging by more than that.
  rig.swipe(finger, finger + Point{5, 0}, 300ms);
  EXPECT_GT(restlessness(poked), 5);

  // Gives the swing time to die down before the strict limit of 0.2 is applied.
  rig.wait(120s);
  EXPECT_EQ(piece.getcount(), 4);
  for (const auto& skull : piece.Skulls) {
    EXPECT_GT(skull->image->y, 88);
    EXPECT_LT(skull->image->y, 198);
    EXPECT_LT(widestGap(skull->links), Rigging::linkPitch + 1);
    EXPECT_LT(restlessness(skull->image), 0.2);
  }
}

TEST_F(HangingSkulls, OnlyAFireballFreesOneAndOnlyBeforeTheEnd) {
  hangingskullcls piece(rigging);
  for (const int column : {2, 5, 8}) piece.create(column);
  piece.startMoving();
  rig.wait(10s);
  // The same shot under another name: column 2 must keep its skull.
  shoot(2, "Snowball");
  shoot(5);
  // The second shot finds a skull that is already freed, and must neither count nor vibrate again.
  shoot(5);
  // The count follows the hit with a delay: still 3 here, 2 after three more seconds.
  EXPECT_EQ(piece.getcount(), 3);
  rig.wait(3s);
  EXPECT_EQ(piece.getcount(), 2);
  EXPECT_EQ(rig.device.vibrations, 1);

  shoot(8);
  // Skull 8 has been hit but not yet counted. Destroying the piece now must keep the count at 2.
  piece.destroy();
  rig.wait(1500ms);
  EXPECT_TRUE(piece.Skulls.empty());
  rig.wait(5s);
  EXPECT_EQ(piece.getcount(), 2);
  EXPECT_EQ(rig.engine.liveCounts().bodies, 0);
  EXPECT_TRUE(layer.children().empty());
}

TEST_F(HangingSkulls, AnyNumberOfChainsHoldsASkullSteady) {
  for (int chains = 1; chains <= 7; ++chains) {
    SCOPED_TRACE(chains);
    // Each round hangs its skull in a group of its own and removes it at the end, so that rounds
    // do not meet.
    const Group own = layer.addGroup();
    hskullchainscls piece({rig.engine, own}, sheets);
    piece.create({.column = 5, .chains = chains, .force = 40});
    rig.wait(45s);
    const auto& skull = *piece.Skulls.front();
    // Still in the path of a fireball that flies up its column.
    EXPECT_NEAR(skull.sprite->x, 400, Rigging::skullRadius);
    EXPECT_NEAR(skull.sprite->y, 75, 25);
    EXPECT_LT(restlessness(skull.sprite), 1);
    for (const auto& chain : skull.chains) EXPECT_LT(widestGap(chain->links), Rigging::linkPitch + 2);
    own.remove();
  }
}

TEST_F(HangingSkulls, EachFireballBreaksOneChainAndTheLastFreesTheSkull) {
  hskullchainscls piece(rigging, sheets);
  piece.create({.column = 3, .chains = 3});
  piece.create({.column = 7, .chains = 2});
  rig.wait(3s);
  // A copy of the list, so the loop does not depend on which skull stands first in `Skulls` once
  // this one is freed.
  const auto chains = piece.Skulls.front()->chains;
  // Chains break from the last to the first: 2, 1, 0. Each must be whole before its shot and
  // breaking right after it.
  for (int left = 2; left >= 0; --left) {
    EXPECT_FALSE(chains[left]->destroying);
    shoot(3);
    EXPECT_TRUE(chains[left]->destroying);
  }
  EXPECT_EQ(piece.getcount(), 2);
  rig.wait(5s);
  EXPECT_EQ(piece.getcount(), 1);

  piece.destroy();
  // Clearing the piece away takes a while, and the skull in column 7 leaves without being counted
  // as freed.
  EXPECT_TRUE(rig.waitUntil([&] { return piece.Skulls.empty(); }, 4s));
  rig.wait(5s);
  EXPECT_EQ(piece.getcount(), 1);
  EXPECT_EQ(rig.engine.liveCounts().bodies, 0);
}

}  // namespace
}  // namespace ossivar::tilemap
