// The whole story, by touches alone: from a fresh install through every level to the portal and back to the title.
#include <gmock/gmock.h>

#include <set>

#include "playtest/driver/driver.h"
#include "playtest/driver/players.h"
#include "scenes/level_scene.h"
#include "scenes/story.h"

namespace ossivar {
namespace {

/// Far more than the hardest level needs, so that only a level that cannot be won runs out of them.
constexpr int mostTries = 25;

struct Journey : testing::Test, playtest::Driver {
  const GameSettings& settings() { return game().utility.gameSettings; }

  /// Swipes right, which everywhere means "go on", until the scene on show gives way to another.
  void goOn() {
    const std::string from = scene();
    const Duration deadline = engine.now() + 120s;
    while (!waitUntil([&] { return scene() != from; }, 2s)) {
      ASSERT_LT(engine.now(), deadline) << "stuck in " << from;
      for (const std::string& text : texts()) read.insert(text);
      swipe(Direction::Right);
    }
    finishSceneChange();
  }

  /// Plays the level on show, and follows its result to the next scene.
  void playOnce(int number) {
    ASSERT_TRUE(level() && level()->levelNumber() == number) << "in " << scene();
    ASSERT_TRUE(playtest::Player(*this, playtest::Style::Greedy).playOut());
    ASSERT_TRUE(waitUntil([this] { return !level(); }));
    finishSceneChange();
  }

  void pass(int number) {
    const bool crystal = game().scenemaps.level(number).crystal;
    for (int tries = 0; !settings().scenes[number].pass; ++tries) {
      ASSERT_LT(tries, mostTries);
      ASSERT_NO_FATAL_FAILURE(playOnce(number));
      ASSERT_EQ(scene(), crystal && settings().scenes[number].pass ? "skullCircle" : "nextScene");
      ASSERT_NO_FATAL_FAILURE(goOn());
    }
  }

  std::set<std::string> read;  ///< The texts seen between the levels.
};

TEST_F(Journey, LeadsThroughEveryLevelAndThePortalBackToTheTitle) {
  ASSERT_EQ(scene(), "home");
  ASSERT_NO_FATAL_FAILURE(goOn());
  for (int number = 1; number <= game().scenemaps.levelCount(); ++number) {
    ASSERT_NO_FATAL_FAILURE(pass(number)) << "level " << number;
    EXPECT_GE(settings().scenes[number].star, 1) << "level " << number;
  }

  EXPECT_EQ(scene(), "home");
  EXPECT_EQ(settings().skullsfound, story::skullCount);
  for (int skull = 1; skull <= story::skullCount; ++skull) EXPECT_TRUE(read.contains(story::ofSkull(skull))) << skull;
  EXPECT_TRUE(read.contains(story::farewell()));
  EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace ossivar
