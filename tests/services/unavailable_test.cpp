/*
 * Asks the ad, game centre and social services for things and checks that none answers within the
 * call, while each reports failure through its callback once frames have passed.
 */
#include "services/unavailable.h"

#include <gmock/gmock.h>

#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

using testing::ElementsAre;

TEST(UnavailableServices, ReportFailureOnALaterFrame) {
  playtest::Rig rig;
  UnavailableAds ads(rig.engine.loop);
  UnavailableGameCentre gameCentre(rig.engine.loop);
  UnavailableSocialNetwork social(rig.engine.loop);
  std::vector<Ads::Event> adEvents;
  std::vector<bool> signIns;
  std::vector<SocialNetwork::Event> events;

  social.showDialog(SocialNetwork::Dialog::Feed, {});  // nobody is listening yet
  ads.init("admob", "unit", [&](Ads::Event event) { adEvents.push_back(event); });
  gameCentre.init([&](bool signedIn) { signIns.push_back(signedIn); });
  social.login("app", [&](const SocialNetwork::Event& event) { events.push_back(event); }, {});
  social.request("me/feed", "POST", {});
  social.showDialog(SocialNetwork::Dialog::Friends, {});
  // Nothing may arrive yet: a callback run inside the call that asked would already have filled a
  // vector here.
  EXPECT_TRUE(adEvents.empty() && signIns.empty() && events.empty());

  rig.wait(100ms);
  EXPECT_THAT(adEvents, ElementsAre(Ads::Event::Error));
  EXPECT_THAT(signIns, ElementsAre(false));
  // Four social calls give three events, since the first dialog was asked for before login brought
  // a listener. Asserted, because the lines below index the vector.
  ASSERT_EQ(events.size(), 3);
  EXPECT_EQ(events[0].phase, "loginFailed");
  EXPECT_EQ(events[1].type, SocialNetwork::Event::Type::Request);
  EXPECT_EQ(events[2].type, SocialNetwork::Event::Type::Dialog);
  for (const auto& event : events) EXPECT_TRUE(event.isError && !event.didComplete);
  EXPECT_THAT(rig.faults, ElementsAre());
}

}  // namespace
}  // namespace ossivar
