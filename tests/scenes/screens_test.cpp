// The screens around the levels: title, map, level end, game complete and settings, and what holds for every scene.
#include "played_game.h"
#include "scenes/home.h"
#include "scenes/home_extras.h"
#include "scenes/mainScene.h"
#include "scenes/settings.h"

namespace ossivar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using Title = SceneTest;

TEST_F(Title, TakesNoTouchUntilTheHandHasArrived) {
  flick(right);
  wait(4200ms);
  // The finger goes down about 4.3 seconds in, before the scene takes touches, and comes up once
  // it does. A gesture that began too early must not count, even though it ends as a full swipe to
  // the right.
  touch(TouchPhase::Began, centre);
  wait(250ms);
  ASSERT_TRUE(current<TitleScene>().takesTouches());
  touch(TouchPhase::Ended, centre + right);
  wait(5s);
  EXPECT_EQ(scene(), "home");
  EXPECT_TRUE(analytics.usesSceneManager);
}

TEST_F(Title, AnyOtherGestureOnlyBringsThePrompt) {
  wait(5s);
  // Each gesture misses the exit in its own way: wrong direction, too short, too slow, or
  // slanting. A swipe of 9 to the right is not enough, while the swipe of 10 in TitleExit is.
  const std::pair<Point, Duration> gestures[] = {{left, 100ms}, {{9, 0}, 100ms}, {right, 450ms}, {{50, -50}, 100ms}};
  for (const auto& [way, time] : gestures) {
    flick(way, time);
    wait(600ms);
    EXPECT_TRUE(shows("Swipe Right To Continue"));
    wait(3s);
    EXPECT_FALSE(shows("Swipe Right To Continue"));
  }
  EXPECT_THAT(changes, IsEmpty());
}

TEST(TitleExit, ASwipeOrTheHandStartsLevelOneOnce) {
  for (const bool byHand : {false, true}) {
    PlayedGame game;
    // The level reached so far, 5, must make no difference: the title leads to level 1.
    game.settings().slideIndex = 5;
    game.wait(5s);
    for (int attempt = 0; attempt < 3; ++attempt) byHand ? game.tap(game.centre + game.down) : game.flick({10, 0});
    game.expectChangeTo("scenebuilder", 250ms, snapping("slideIndex", 1));
    game.wait(3s);
    EXPECT_EQ(game.changes.size(), 1);
  }
}

TEST_F(Title, ThundersOnlyWithSoundsOn) {
  wait(10s);
  EXPECT_THAT(device.sounds, Contains("audio/Thunder.wav"));
  settings().soundOn = false;
  goTo("home");
  device.sounds.clear();
  // Waiting for live particles first makes sure that the scene's effects are running while the
  // silence is checked.
  EXPECT_TRUE(waitUntil([this] { return engine.liveCounts().particles > 0; }, 10s));
  wait(10s);
  EXPECT_THAT(device.sounds, IsEmpty());
}

TEST_F(Title, ShowsTheVersionCodeOnAndroid) {
  EXPECT_THAT(texts(), ElementsAre(device.description.appVersion));
  device.description.platformName = "Android";
  device.description.androidVersionCode = "17";
  goTo("home");
  EXPECT_THAT(texts(), ElementsAre(device.description.appVersion + " - 17"));
}

TEST_F(Title, Extras) {
  device.console.clear();
  printTable(device, {{"a", 1}, {"b", {{"c", "x"}}}}, "Label");
  EXPECT_THAT(device.console, ElementsAre("Label", "\t[a] = 1", "\t[b] = table", "\t{", "\t\t[c] = x", "\t}"));
  socialLogin(parse, "7", "token", 1700000000);
  // The expiry goes in as seconds since the Unix epoch and is sent as UTC text with milliseconds.
  EXPECT_EQ(parse.logins.at(0).expiration_date, "2023-11-14T22:13:20.000Z");
}

struct Map : SceneTest {
  const MapToken& token(int level) { return current<MapScene>().token(level); }
  Point placeOf(int level) { return token(level).group.localToContent(); }
};

TEST_F(Map, ScrollsToTheCurrentLevelWithinThePainting) {
  struct Case {
    int current, pulsing;
    double y;
  };
  // The token is brought to y 600 where the painting allows it. Level 1 lies at 2573, and a
  // painting 3000 high on a screen of 1423 can move up by 3000 - 1423 = 1577 at most, so its token
  // stops at 2573 - 1577 = 996. For level 51 it is token 30 that pulses.
  for (const Case& c : {Case{1, 1, 2573 - (3000 - 1423)}, Case{20, 20, 600}, Case{51, 30, 600}}) {
    goTo("mainScene", c.current);
    EXPECT_EQ(token(c.pulsing).disc.sequence(), "token");
    wait(2100ms);
    EXPECT_NEAR(placeOf(c.pulsing).y, c.y, 1);
    EXPECT_EQ(token(c.pulsing).disc.sequence(), "pulse");
  }
}

TEST_F(Map, ATokenTakesTouchesOnceShownAndStartsOneLevel) {
  goTo("mainScene", 1);
  wait(3200ms);
  EXPECT_TRUE(shows("1"));
  const Point unrevealed = placeOf(20);
  // Token 20 has not been revealed yet, so a drag that starts on it goes to the map and moves it.
  swipe(unrevealed, unrevealed + Point{0, 30}, 500ms);
  EXPECT_GT(placeOf(20).y, unrevealed.y);
  wait(3s);

  const Point place = placeOf(easyTileMap);
  // A drag that starts on a revealed token starts its level and leaves the map where it is. The
  // tap on level 1 then comes too late, so there is one vibration and the change leads to level 4.
  swipe(place, place + down);
  EXPECT_EQ(placeOf(easyTileMap), place);
  tap(placeOf(1));
  expectChangeTo("scenebuilder2", 250ms, atLevel(easyTileMap));
  EXPECT_EQ(device.vibrations, 1);
}

TEST_F(Map, TokensShowTheStarsOfTheLastPlay) {
  settings().scenes[2].star = 2;
  goTo("mainScene");
  EXPECT_EQ(token(1).group.children().size() + 1, token(2).group.children().size());
  const SpriteSet art = tokenArt(game().sheets);
  EXPECT_EQ(MapToken::forHiddenLevel(engine.stage.top, art, 1, {.star = 2}).disc.sequence(), "pulser");
  EXPECT_EQ(MapToken::forHiddenLevel(engine.stage.top, art, 1, {.star = 3}).disc.sequence(), "token1r");
}

TEST_F(Map, AnOpenMenuTakesTheSwipes) {
  goTo("mainScene", 20);
  wait(3s);
  const Point place = placeOf(20);
  openMenu();
  // The swipe up must leave the menu open, since the next choose waits for an open menu before it
  // swipes down to close it.
  choose(up);
  choose(down);
  EXPECT_EQ(menu().status, MenuStatus::Closed);
  EXPECT_EQ(placeOf(20), place);
  openMenu();
  choose(right);
  expectChangeTo("settings", 500ms, {});
}

TEST_F(Map, TheHandlesBonesNeverHangBeyondItsPlate) {
  goTo("mainScene", 20);
  const Node plate = menu().handlePlate;
  const Image bones = menu().openarrow;
  const double restWidth = bones.bounds().width();
  double widest = 0;
  // The handle changes size as it pulses, so its bounds are sampled every 10 ms for 3 seconds. The
  // width check after the loop is needed because a handle at rest would pass each sample.
  for (Duration time = 0ms; time < 3s; time += 10ms) {
    const Rect around = plate.bounds(), handle = bones.bounds();
    widest = std::max(widest, handle.width());
    EXPECT_TRUE(around.left <= handle.left && handle.right <= around.right && around.top <= handle.top &&
                handle.bottom <= around.bottom)
        << "at " << time.count() << " ms";
    wait(10ms);
  }
  EXPECT_GT(widest, 2 * restWidth) << "the handle has pulsed";
}

TEST_F(Map, TheEditorMovesTokensAndSavesTheirPlaces) {
  goTo("mainScene", 30);
  wait(7s);
  swipe({750, 400}, {750, 700}, 400ms);
  wait(3s);
  const Shape editor = current<MapScene>().editorSwitch();
  // Until the switch is made visible, a tap on its place must not turn it white.
  tapOn(editor);
  EXPECT_NE(editor->color, white);

  editor->visible = true;
  tapOn(editor);
  swipe(placeOf(30), placeOf(30) + Point{40, -25});
  wait(1s);
  tapOn(editor);
  // The drag of (40, -25) is added to token 30's place in the painting, so (449, 1476) is saved as
  // (489, 1451) by the tap that ends the editing.
  EXPECT_EQ(Point(saved().scenes[30].x, saved().scenes[30].y), Point(449 + 40, 1476 - 25));
  EXPECT_TRUE(token(1).group.isShown());
  EXPECT_FALSE(token(2).group.isShown());
}

TEST(LevelEnd, LeadsOnWithAnAdvertisementBeforeEveryLevel) {
  struct Case {
    int level;
    bool passed;
    Point way;
    std::string target;
    SceneParameters parameters;
    std::size_t advertisements;
  };
  const Case cases[] = {
      {crystalGrid, true, PlayedGame::right, "scenebuilder2", atLevel(crystalGrid + 1), 1},
      {crystalGrid, false, PlayedGame::right, "scenebuilder", atLevel(crystalGrid), 1},
      {timedTileMap, true, PlayedGame::right, "endGame", atLevel(timedTileMap + 1), 1},
      {easyGrid, true, PlayedGame::left, "mainScene", snapping("sceneIndex", 9), 0},
  };
  for (const Case& c : cases) {
    PlayedGame game;
    game.settings().scenes[c.level].pass = c.passed;
    game.goTo("nextScene", c.level);
    // Set after the level end has been entered, this shows where the way to the map gets its
    // number: from the settings, 9, and not from the level played, 1.
    game.settings().slideIndex = 9;
    game.choose(game.up);
    game.choose(c.way);
    game.expectChangeTo(c.target, 250ms, c.parameters);
    EXPECT_EQ(game.ads.interstitials, std::vector<std::string>(c.advertisements, "between-levels"));
  }
}

using GameComplete = SceneTest;

TEST_F(GameComplete, EveryVisitThanksThePlayerAndOffersOnlyTheMap) {
  std::vector<Node> views;
  for (int visit = 0; visit < 2; ++visit) {
    goTo("endGame", 8);
    views.push_back(engine.scenes.current()->view);
    dismissMessage("Congratulations");
    awaitMenu();
    EXPECT_THAT(texts(), ElementsAre("Map"));
    choose(left);
    expectChangeTo("mainScene", 500ms, snapping("sceneIndex", 8));
  }
  // Both visits must show the very same view, so the scene is kept between them and not built
  // anew.
  EXPECT_EQ(views[0], views[1]);
}

using Settings = SceneTest;

TEST_F(Settings, ThumbsTakeTheirSidesAndThenFlipAndSaveOnEveryTap) {
  settings().soundOn = false;
  goTo("settings", 3);
  const Sprite vibrate = current<SettingsScene>().vibrateThumb(), sounds = current<SettingsScene>().soundThumb();
  const auto sideOf = [&](const Sprite& thumb) { return std::lround(thumb.localToContent().x - centre.x); };
  wait(1200ms);
  // This tap comes too early and must be ignored: the thumb still points down afterwards, and it
  // is the next tap that turns the sound on.
  tapOn(sounds);
  wait(400ms);
  EXPECT_EQ(sounds.sequence(), "thumbsdown");
  EXPECT_EQ(sideOf(sounds), -100);
  EXPECT_EQ(sideOf(vibrate), 100);

  tapOn(sounds);
  EXPECT_TRUE(saved().soundOn);
  EXPECT_EQ(device.vibrations, 0);
  // The file is read straight after each tap, so saving does not wait for the thumb to reach its
  // side. The three taps give three vibrations, including those that switch vibration off.
  for (const bool on : {false, true, false}) {
    tapOn(vibrate);
    EXPECT_EQ(saved().vibrateOn, on);
    wait(200ms);
  }
  wait(500ms);
  EXPECT_EQ(device.vibrations, 3);
  EXPECT_EQ(sideOf(vibrate), -100);
  EXPECT_EQ(sideOf(sounds), 100);
}

TEST(SideScreens, HideTheirMenuOrSaveAndLeadToTheMap) {
  PlayedGame game;
  for (const char* name : {"settings", "social", "facebooksharing"}) {
    game.goTo(name, 3);
    game.openMenu();
    game.choose(game.down);
    EXPECT_EQ(game.scene(), name);
    // With the file removed, its presence at the end proves that leaving the screen has saved.
    remove(game.settingsFile());
    game.openMenu();
    game.choose(game.left);
    game.expectChangeTo("mainScene", 1000ms, snapping("slideIndex", 3));
    EXPECT_TRUE(exists(game.settingsFile()));
  }
}

// LeavesNothingLive visits just the names listed here, so a new scene has to be added to be
// checked.
constexpr const char* everyScene[] = {"home",      "mainScene",       "scenebuilder",  "scenebuilder2",
                                      "nextScene", "endGame",         "settings",      "skullCircle",
                                      "social",    "facebooksharing", "mainScene_Old", "memChk"};

TEST(EveryScene, LeavesNothingLive) {
  PlayedGame game;
  game.settings().skullsfound = 2;
  const LiveCounts nothing = game.liveAfterLeaving();
  for (const char* name : everyScene) {
    for (const Duration stay : {0ms, 700ms, 6500ms}) {
      // The comparison counts as 1 when true, so scenebuilder gets level 4 - 1 = 3, the last grid
      // level, and the other scenes get level 4, which has a tile map. The string_view makes it
      // compare characters and not pointers.
      game.goTo(name, easyTileMap - (name == std::string_view("scenebuilder")));
      game.wait(stay);
      EXPECT_EQ(game.liveAfterLeaving(), nothing) << name << " after " << stay.count();
    }
  }
}

TEST(EveryScene, KeepsItsTextsApartAndOnEveryShapeOfScreen) {
  for (const Size pixels : {Size{800, 1200}, Size{800, 1423}, Size{800, 1778}, Size{900, 1200}}) {
    PlayedGame game(pixels);
    const Rect screen = game.engine.screen.visible();
    for (const char* name : {"home", "settings", "social", "facebooksharing", "mainScene_Old"}) {
      game.goTo(name);
      game.wait(3s);
      std::vector<Rect> taken;
      // The menu's handle is entered first, so the texts must keep clear of it too. The title is
      // left out of this step.
      if (game.scene() != "home") taken.push_back(game.menu().openarrow.bounds());
      for (const Text& text : game.engine.stage.textsShown(screen)) {
        const Rect box = text.bounds();
        EXPECT_TRUE(screen.contains({box.left, box.top}) && screen.contains({box.right, box.bottom})) << text.text();
        // Each box is tested against those entered before it, which covers each pair once.
        for (const Rect& other : taken) EXPECT_FALSE(box.overlaps(other)) << text.text() << " on " << pixels.height;
        taken.push_back(box);
      }
    }
  }
}

}  // namespace
}  // namespace ossivar
