// The whole game as a player meets it.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <set>

#include "every_piece.h"
#include "playtest/driver/players.h"
#include "scenes/level_scene.h"
#include "support/files.h"
#include "support/services.h"

namespace ossivar::playtest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Any play of its first level passes, whatever chance deals.
scenemaps easyCampaign() {
  scenemaps table = scenemaps::campaign();
  // The level's own score and the value of its first goal are lowered together, so that both ask
  // for the same 10 points.
  table.level(1).score = table.level(1).goals[0].gvalue = 10;
  return table;
}

/// One run of the game, on the campaign and the embedded backend. Nothing but touches moves it on.
struct Sitting {
  explicit Sitting(const std::filesystem::path& documents)
      : driver({.documents = documents,
                .application = {.build = {.otherAds = {.interstitial = "between-levels"}},
                                .levels = easyCampaign(),
                                .analytics = &analytics,
                                .ads = &ads}}) {}
  // Runs at the end of every sitting, so a fault anywhere along the way fails the test even if
  // each step looked right.
  ~Sitting() { EXPECT_THAT(driver.faults, IsEmpty()); }

  /// Waits for the scene, and then for whatever moves in as it opens.
  void arriveAt(const std::string& scene) {
    // A failed assertion leaves only this function, so the test goes on with its next step and may
    // report further failures.
    ASSERT_TRUE(driver.waitUntil([&] { return driver.scene() == scene; }, 10s)) << driver.scene() << ", not " << scene;
    driver.wait(7s);
  }
  void swipeTo(Direction direction, const std::string& scene) {
    driver.swipe(direction);
    arriveAt(scene);
  }
  void openMenu() {
    // The cast to a reference throws if the current scene has no menu of this kind, so call it
    // only in a MenuScene.
    driver.tap(dynamic_cast<const MenuScene&>(*driver.engine.scenes.current()).menu().openarrow.bounds().centre());
    driver.wait(1s);
  }
  void passTheTitle() {
    arriveAt("home");
    swipeTo(Direction::Right, "scenebuilder");
  }
  // Reads the file again on every call and so shows what has reached the disk, not what the
  // running game holds in memory.
  GameSettings saved() const {
    return GameSettings(nlohmann::json::parse(readFile(driver.engine.documents / "settings.json")));
  }

  // The driver is given pointers to these two, so they are declared before it: they are built
  // first and destroyed last.
  RecordingAnalytics analytics;
  RecordingAds ads;
  Driver driver;
};

TEST(Road, FromTheTitleThroughALevelToTheMapAndBackNextTime) {
  const TemporaryFolder documents;
  int score = 0;
  {
    // The inner block ends this run before the next begins, so that whatever the second one knows
    // must have come through the documents folder.
    Sitting first(documents.path);
    Driver& driver = first.driver;
    first.passTheTitle();
    EXPECT_TRUE(driver.shows("Level 1"));

    ASSERT_TRUE(begin(driver));
    first.openMenu();
    first.swipeTo(Direction::Right, "nextScene");  // "Quit"
    EXPECT_EQ(first.saved().lives, 499);
    first.swipeTo(Direction::Right, "scenebuilder");  // "Retry"
    EXPECT_FALSE(driver.shows("1 Have Failed")) << "a play that was quit is not counted";

    ASSERT_TRUE(Player(driver, Style::Greedy).playOut());
    // Taken before the scene changes, because the hud belongs to the level that is about to go.
    score = driver.level()->hud().getscore();
    first.arriveAt("nextScene");
    ASSERT_TRUE(first.saved().scenes[1].pass) << "with " << score;
    EXPECT_TRUE(driver.shows("Score " + std::to_string(score)));
    // The play that was quit is still reported as Failed here, although the level's own counts
    // leave it out. The score is multiplied by 1.0 because a braced initialiser does not allow
    // narrowing an int to a floating-point value.
    EXPECT_THAT(first.analytics.events,
                ElementsAre(testing::Field(&Analytics::DesignEvent::event_id, "LevelCompleted:Failed"),
                            Analytics::DesignEvent{"LevelCompleted:Passed", 1.0 * score, "Level 1"}));

    first.swipeTo(Direction::Right, "scenebuilder");  // "Next"
    EXPECT_TRUE(driver.shows("Level 2"));
    EXPECT_THAT(first.ads.interstitials, ElementsAre("between-levels", "between-levels"));

    first.swipeTo(Direction::Left, "mainScene");
    first.openMenu();
    first.swipeTo(Direction::Right, "settings");
    // The switch is touched at x = 500, level with its label, and not on the label itself. This
    // leaves the sound off for the next sitting.
    driver.tap({500, driver.findText("Sounds").bounds().centre().y});
    first.openMenu();
    first.swipeTo(Direction::Left, "mainScene");
    // On the map the number of a level is its button.
    driver.tap(driver.findText("1").bounds().centre());
    first.arriveAt("scenebuilder");
    // Level 1 has been played twice, but only the pass was counted.
    EXPECT_THAT(driver.texts(), testing::IsSupersetOf({"1 Have Passed", "0 Have Failed"}));
  }

  Sitting next(documents.path);
  next.passTheTitle();
  EXPECT_TRUE(next.driver.shows("1 Players have attempted this level"));
  // Nothing has sounded since the start, title included, so the saved setting must be in force
  // before the first scene opens.
  EXPECT_THAT(next.driver.device.sounds, IsEmpty());
  const GameSettings record = next.saved();
  EXPECT_EQ(record.scenes[1].scores[0], score);
  EXPECT_EQ(record.slideIndex, 2);
  EXPECT_TRUE(record.scenes[2].sceneopen && !record.soundOn);
}

/// Every sound heard on a tour of all the scenes, with both boards played out and every piece on them.
std::set<std::string> soundsOfATour(bool soundOn) {
  Driver driver(withEveryPiece());
  // A reference, so the changes below act on the running game's own settings.
  GameSettings& settings = driver.game().utility.gameSettings;
  settings.soundOn = soundOn;
  settings.skullsfound = 1;
  for (const int level : {1, 2}) {
    driver.goTo(driver.game().scenemaps.level(level).scene, level);
    EXPECT_TRUE(begin(driver));
    // Hanging skulls are tapped before the play starts, since the player only makes swaps and the
    // tour would otherwise miss whatever they sound.
    for (const HangingSkull& skull : look(*driver.level()).hanging) driver.tap(skull.centre);
    EXPECT_TRUE(Player(driver, Style::Greedy).playOut());
  }
  for (const char* scene : {"home", "mainScene", "nextScene", "skullCircle", "endGame", "settings", "social",
                            "facebooksharing", "mainScene_Old", "memChk"}) {
    driver.goTo(scene, 2);
    driver.wait(3s);
    driver.swipe(Direction::Right);
    // The swipe may lead to another scene, and the wait lets that one be heard as well.
    driver.wait(8s);
  }
  // The set drops repeats, so its size counts different sounds and not how often they were played.
  return {driver.device.sounds.begin(), driver.device.sounds.end()};
}

TEST(Road, WithSoundsOffNothingSoundsAnywhere) {
  EXPECT_THAT(soundsOfATour(false), IsEmpty());
  // The same tour with the sound on is the control: an empty result means something only if there
  // was plenty to hear.
  EXPECT_GE(soundsOfATour(true).size(), 9) << "the tour has to come past most of the sounds to prove anything";
}

}  // namespace
}  // namespace ossivar::playtest
