// Clients for services that this device or this build does not have. They answer as a phone without the service
// would: no advertisement, a failed login, a dialog that never completes.
#pragma once

#include "services/ads.h"
#include "services/analytics.h"
#include "services/game_centre.h"
#include "services/reply_queue.h"
#include "services/social_network.h"

namespace ossivar {

// Drops whatever it is given; it needs no reply queue, as none of these calls has a listener to
// answer.
class UnavailableAnalytics : public Analytics {
 public:
  void configure(const Options&) override {}
  void init(const std::string&, const std::string&, const std::string&) override {}
  void useSceneManager() override {}
  void newEvent(const DesignEvent&) override {}
};

class UnavailableAds : public Ads {
 public:
  explicit UnavailableAds(Loop& loop) : replies(loop) {}

  // Each `init` is answered with one `Event::Error`, posted to the queue and not called from in
  // here.
  void init(const std::string&, const std::string&, std::function<void(Event)> listener) override {
    replies.post(std::move(listener), Event::Error);
  }
  void showInterstitial(const std::string&) override {}
  void hideBanner() override {}
  // A layout that makes room for the banner by this height leaves none.
  double bannerHeight() const override { return 0; }

 private:
  ReplyQueue replies;
};

// Fails logins, requests and dialogs alike, through the listener that the latest login left.
class UnavailableSocialNetwork : public SocialNetwork {
 public:
  explicit UnavailableSocialNetwork(Loop& loop) : replies(loop) {}

  void login(const std::string&, Listener newListener, const std::vector<std::string>&) override {
    listener = std::move(newListener);
    // Posts a copy and keeps the member, since later requests and dialogs answer to the same
    // listener.
    replies.post(listener, Event{.type = Event::Type::Session, .phase = "loginFailed", .isError = true});
  }
  void request(const std::string&, const std::string&, const Parameters&) override { fail(Event::Type::Request); }
  void showDialog(Dialog, const Parameters&) override { fail(Event::Type::Dialog); }

 private:
  // `type` alone tells a failed request from a failed dialog; `didComplete` keeps its default of
  // false.
  void fail(Event::Type type) { replies.post(listener, Event{.type = type, .isError = true}); }

  Listener listener;
  ReplyQueue replies;
};

class UnavailableGameCentre : public GameCentre {
 public:
  explicit UnavailableGameCentre(Loop& loop) : replies(loop) {}

  // The callback hears `false` through the queue, once for each call.
  void init(std::function<void(bool)> initCallback) override { replies.post(std::move(initCallback), false); }

 private:
  ReplyQueue replies;
};

}  // namespace ossivar
