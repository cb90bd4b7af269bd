// The screens that no control leads to: sharing, Facebook friends and the old map.
#include "engine/node_data.h"
#include "engine/widgets/button.h"
#include "played_game.h"
#include "scenes/facebookcls.h"
#include "scenes/mainScene_Old.h"

namespace ossivar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Dialog = SocialNetwork::Dialog;
using Event = SocialNetwork::Event;

using Sharing = SceneTest;

// Both halves enter the scene anew after setting up the device, because what is shown depends on
// the platform and on whether sharing is available. Until the device is changed, the service
// button answers with an alert instead of sharing.
TEST_F(Sharing, OpensThePopupOrSaysWhyNot) {
  goTo("social");
  EXPECT_FALSE(shows("Show Share Popup"));
  tapOn("Share On Twitter");
  ASSERT_EQ(engine.alerts.pending().size(), 1);
  EXPECT_EQ(engine.alerts.pending()[0].title, "Cannot send twitter message.");
  tapOn("OK");

  device.sharingAvailable = true;
  device.description.platformName = "Android";
  goTo("social");
  // ElementsAre compares the whole list in order, so this also proves that none of the four
  // service buttons is shown on Android.
  EXPECT_THAT(texts(), ElementsAre("Social Sharing", "Show Share Popup"));
  tapOn("Show Share Popup");
  ASSERT_EQ(device.shares.size(), 1);
  EXPECT_EQ(device.shares[0].service + " " + device.shares[0].link, "share https://game.test");
  goTo("home");
  // The popup reports its end only after the scene that opened it has been left, so the callback
  // must still work then. Its outcome is expected in the last line of the console.
  device.shares[0].onClosed({"popup", "social", "cancelled"});
  EXPECT_THAT(device.console.back(), testing::HasSubstr("cancelled"));
}

// Works only for a node that holds text: std::get throws std::bad_variant_access for other
// content, which fails the test.
double letterSize(const Text& label) { return std::get<TextContent>(label.data().content).style.size; }

TEST_F(Sharing, StacksTheServiceButtonsInLargeLetters) {
  goTo("social");
  // Empty for the first button, which has nothing above it. Each later button must start exactly
  // where the one before ended: if one ends at 200, the next has its top at 200.
  std::optional<Rect> above;
  for (const char* label : {"Share On Facebook", "Share On Twitter", "Share On SinaWeibo", "Share On TencentWeibo"}) {
    const Text text = findText(label);
    EXPECT_EQ(letterSize(text), 48) << label;
    // The text lies inside its button, so the parent's bounds are compared; the texts themselves
    // would not touch.
    const Rect button = text.parent().bounds();
    if (above) {
      EXPECT_DOUBLE_EQ(button.top, above->bottom) << label;
    }
    above = button;
  }
  device.description.platformName = "Android";
  goTo("social");
  // Compared with a default-made ButtonOptions, so the check follows the default if that is
  // changed.
  EXPECT_EQ(letterSize(findText("Show Share Popup")), ButtonOptions{}.fontSize);
}

// No event arrives by itself here: each is handed to social.listener by hand, which lets the test
// choose the moment, even one after the scene has gone.
TEST_F(Sharing, FacebookButtonsPostShareAndOpenThePage) {
  goTo("facebooksharing");
  EXPECT_EQ(social.logins.at(0).appId, "42");
  // A request's answer that comes while nothing is being posted must leave the status as it was.
  // The spaces are part of the text looked for.
  social.listener({.type = Event::Type::Request});
  EXPECT_TRUE(shows("   Not connected  "));
  tapOn("Share On Facebook");
  EXPECT_TRUE(shows("Status: Posting..."));
  EXPECT_EQ(social.requests.at(0).method + " " + social.requests[0].path, "POST me/feed");
  // The parameter is compared as text, so the order of the keys and the lack of spaces count too.
  EXPECT_EQ(social.requests[0].parameters["actions"], R"([{"link":"https://game.test","name":"Learn More"}])");
  tapOn("Share With Friends");
  EXPECT_EQ(social.dialogs.at(0).dialog, Dialog::Friends);
  tapOn("Like On Facebook");
  // One tap asks for both addresses, the app's own scheme before the web page.
  EXPECT_THAT(device.addresses, ElementsAre("fb://page/7", "https://social.test/7"));

  device.description.platformName = "Android";
  goTo("facebooksharing");
  tapOn("Share On Facebook");
  // Index 1, because the friends dialog of the first half is still recorded at 0. On Android the
  // same button opens the feed dialog where it otherwise sends a request.
  EXPECT_EQ(social.dialogs.at(1).dialog, Dialog::Feed);
  goTo("home");
  // The login is reported after the scene was left. Nothing is checked afterwards: the listener
  // merely has to bear it.
  social.listener({.phase = "login"});
}

TEST_F(Sharing, OnlyACompletedPostIsThanked) {
  // A request succeeds unless it is an error, but a dialog must also say that it completed: one
  // closed without didComplete counts as failed even though isError is false. An event of the
  // default type has its phase shown.
  const std::pair<Event, const char*> cases[] = {
      {{.phase = "loginCancelled"}, "Status: loginCancelled"},
      {{.type = Event::Type::Request}, "Thanks For Sharing"},
      {{.type = Event::Type::Request, .isError = true}, "Post failed"},
      {{.type = Event::Type::Dialog, .didComplete = true}, "Thanks For Sharing"},
      {{.type = Event::Type::Dialog}, "Post failed"},
      {{.type = Event::Type::Dialog, .isError = true}, "Post failed"},
  };
  goTo("facebooksharing");
  for (const auto& [event, status] : cases) {
    // Tapping before each event starts a new post and replaces the former outcome with the posting
    // status. Otherwise the last case could pass on the "Post failed" left by the one before it.
    tapOn("Share On Facebook");
    social.listener(event);
    EXPECT_THAT(texts(), Contains(status));
  }
}

// Drives an fb object directly, without a scene around it. Its requests are answered through
// social.listener, and what it draws goes to the top of the stage.
struct Friends : SceneTest {
  void reply(const std::string& text) { social.listener({.type = Event::Type::Request, .response = text}); }
  void receiveFriends() {
    // Has to be set before the reply, as it stands for the request that the list answers.
    facebook.fbCommand = "me/friends";
    // The entries differ on purpose: one id is a number instead of a text, two friends share a
    // last name, and one has none.
    reply(R"({"data": [{"id": "1", "name": "Yan Young", "last_name": "Young"},
                       {"id": 2, "name": "Zoe Adams", "last_name": "Adams"},
                       {"id": "3", "name": "Abe Adams", "last_name": "Adams"}, {"id": "4", "name": "Mo"}]})");
  }
  // Joins the ids without a separator, which stays unambiguous because each id used here is one
  // digit.
  std::string order() const {
    std::string ids;
    for (const fb::Friend& entry : facebook.friendslist) ids += entry.id;
    return ids;
  }

  fb facebook{engine, social, engine.stage.top, "42"};
};

TEST_F(Friends, KeepsTokensAndStopsTheSpinnerAfterAnyEvent) {
  EXPECT_THAT(social.logins.at(0).permissions, ElementsAre("publish_actions", "user_games_activity"));
  EXPECT_TRUE(facebook.spinner.isTurning());
  social.listener({.phase = "loginFailed", .isError = true});
  // One check for three conditions: the alternatives are joined with "or", so each must be false
  // for it to pass.
  EXPECT_FALSE(facebook.fblogin || facebook.spinner.isTurning() || facebook.spinner.view.isShown());
  social.listener({.phase = "login", .token = "user"});
  // The id comes as a number and is kept as the text "77". Of the two replies after it, only the
  // one with access_token= may set the app's token; the other must not overwrite "a|b".
  reply(R"({"id": 77})");
  reply(R"({"FACEBOOK_NON_JSON_RESULT":"access_token=a|b"})");
  reply(R"({"FACEBOOK_NON_JSON_RESULT":"other=c"})");
  EXPECT_EQ(facebook.user_access_token, "user");
  EXPECT_EQ(facebook.userId, "77");
  EXPECT_EQ(facebook.appaccess_token, "a|b");

  facebook.invite();
  EXPECT_TRUE(facebook.spinner.view.isShown());
  social.listener({.type = Event::Type::Request, .isError = true});
  EXPECT_TRUE(shows("Facebook request failed"));
}

TEST_F(Friends, AreSortedByLastNameAndSurviveAReplyThatDoesNotDecode) {
  receiveFriends();
  // In turn: nothing at all, JSON that breaks off, an array where an object is expected, and data
  // that is no list. Each must leave the friends already received as they are.
  for (const char* nonsense : {"", "{\"data\": [", "[1]", R"({"data": 5})"}) reply(nonsense);
  // Mo has no last name and comes first (4), then the two named Adams in the order received (2,
  // 3), then Young (1).
  EXPECT_EQ(order(), "4231");
}

TEST_F(Friends, TheSelectedAreInvited) {
  receiveFriends();
  facebook.sendrequests();
  // The second tap takes back the first, so Mo is not among the invited, and with nobody selected
  // no button counting 0 is shown.
  tapOn("Mo");
  tapOn("Mo");
  EXPECT_FALSE(shows("Send Invites 0"));
  tapOn("Yan Young");
  tapOn("Zoe Adams");
  EXPECT_EQ(findText("Zoe Adams")->color, white);
  EXPECT_NE(findText("Mo")->color, white);
  tapOn("Send Invites 2");
  wait(50ms);
  // The ids follow the sorted list and not the order of tapping: Yan (1) was tapped before Zoe
  // (2), yet 2 comes first.
  EXPECT_EQ(social.dialogs.at(0).parameters["to"], "2,1");
  EXPECT_EQ(social.dialogs[0].parameters["data"], "{time=" + std::to_string(engine.calendarSeconds()) + "}");
  facebook.getrequests();
  EXPECT_TRUE(shows("Gifts"));
  facebook.destroy();
  // Destroying the object must also remove everything it put on the stage, the gifts included.
  EXPECT_TRUE(engine.stage.top.children().empty());
}

using OldMap = SceneTest;

TEST_F(OldMap, WelcomesOnce) {
  // The flag is also the expected result: the welcome is there one second into the first visit,
  // gone after three, and missing on the second visit.
  for (const bool first : {true, false}) {
    goTo("mainScene_Old");
    wait(1s);
    EXPECT_EQ(shows("Welcome to  ... "), first);
    wait(2s);
    EXPECT_FALSE(shows("Welcome to  ... "));
  }
}

TEST_F(OldMap, OnceSeenHasEveryHiddenSceneDestroyedAtEachChange) {
  // The game-complete scene is the one that is kept once hidden.
  const auto leftGameComplete = [this] {
    goTo("endGame");
    // Taken while the scene is current. This handle does not keep the view alive: it tests false
    // once the node is destroyed, which is how the caller learns what became of it.
    Node view = engine.scenes.current()->view;
    goTo("home");
    return view;
  };
  EXPECT_TRUE(leftGameComplete());
  // Passing through the old map is the only thing that differs between the two calls, so it alone
  // accounts for the opposite results.
  goTo("mainScene_Old");
  goTo("home");
  EXPECT_FALSE(leftGameComplete());
}

TEST(OldMapLayout, TheLogoLandsClearOfTheMenuHandle) {
  // Shapes from 3:4 to about 9:16, since the logo and the handle may come closer on one than on
  // another. Each needs a game of its own, hence no fixture.
  for (const Size pixels : {Size{800, 1200}, Size{900, 1200}, Size{800, 1423}}) {
    PlayedGame game(pixels);
    game.goTo("mainScene_Old");
    game.wait(3s);
    const Rect logo = game.current<OldMapScene>().logoImage().bounds();
    EXPECT_FALSE(logo.overlaps(game.menu().openarrow.bounds())) << pixels.width << " x " << pixels.height;
    // Keeps the logo from passing the check above merely by being tiny.
    EXPECT_GT(logo.width(), 500) << pixels.width << " x " << pixels.height;
  }
}

TEST_F(OldMap, OnlyTheSliderLeadsAnywhere) {
  goTo("mainScene_Old");
  tapOn("Connect");
  // The open menu hides the map, and either choice must lead back to it, not to another scene.
  for (const Point way : {up, right}) {
    openMenu();
    EXPECT_FALSE(shows("Connect"));
    choose(way);
    EXPECT_TRUE(shows("Connect"));
  }
  const Point token = findText("3").bounds().centre();
  swipe(token, token + left);
  // Gives the slider time to come to rest, so that the tap below meets the 7 where it stays.
  wait(500ms);
  tapOn("7");
  expectChangeTo("scenebuilder2", 500ms, atLevel(7));
}

}  // namespace
}  // namespace ossivar
