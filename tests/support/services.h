// Doubles of the outside services. Each remembers what it was asked and answers only when the test says so.
#pragma once

#include <deque>

#include "services/ads.h"
#include "services/analytics.h"
#include "services/game_centre.h"
#include "services/parse.h"
#include "services/social_network.h"

namespace ossivar {

/// A test answers a request with, for instance, `parse.queries[0].onReply({.error = "down"})`.
class ScriptedParse : public Parse {
 public:
  // Compares by value, so a test can check the whole list of events against an expected one.
  struct Event {
    std::string name;
    Dimensions dimensions;
    bool operator==(const Event&) const = default;
  };
  // Holds copies of the arguments together with the callback, so a test can inspect the request
  // and answer it long after the call has returned.
  struct Query {
    std::string className;
    Where where;
    Counters counters;
    OnReply onReply;
  };
  struct Creation {
    std::string className;
    Fields fields;
    OnReply onReply;
  };
  struct Update {
    std::string className, objectId;
    Increment increment;
    OnReply onReply;
  };

  // Only notes the two values, which stay empty strings until this is called.
  void init(const std::string& id, const std::string& key) override {
    applicationId = id;
    restKey = key;
  }
  // The callback is dropped: an event is recorded but can never be answered, unlike a query, a
  // creation or an update.
  void logEvent(const std::string& name, const Dimensions& dimensions, OnReply) override {
    events.push_back({name, dimensions});
  }
  void getObjects(const std::string& className, const Where& where, const Counters& counters,
                  OnReply onReply) override {
    // Nothing is called back here. The request stays open until the test invokes the stored
    // `onReply`, which also lets it answer several requests in another order than they came.
    // Adding at the end of a deque leaves references to earlier elements valid, so the callback
    // that is running stays where it is.
    queries.push_back({className, where, counters, std::move(onReply)});
  }
  void createObject(const std::string& className, const Fields& fields, OnReply onReply) override {
    creations.push_back({className, fields, std::move(onReply)});
  }
  void updateObject(const std::string& className, const std::string& objectId, const Increment& increment,
                    OnReply onReply) override {
    updates.push_back({className, objectId, increment, std::move(onReply)});
  }
  // As with events, the reply is dropped and only the login data is kept.
  void loginUser(const FacebookAuth& authData, OnReply) override { logins.push_back(authData); }

  std::string applicationId, restKey;
  std::vector<Event> events;
  std::deque<Query> queries;  // not a vector: a reply may add a query while its callback runs
  std::vector<Creation> creations;
  std::vector<Update> updates;
  std::vector<FacebookAuth> logins;
};

// Keeps what it is given and does nothing with it. `options` holds the latest configuration only,
// whereas `events` grows with each call.
class RecordingAnalytics : public Analytics {
 public:
  void configure(const Options& given) override { options = given; }
  void init(const std::string& gameKey, const std::string& secretKey, const std::string& buildName) override {
    // In this order: game key, secret key, build name. An empty list therefore means that `init`
    // was not called.
    startedWith = {gameKey, secretKey, buildName};
  }
  void useSceneManager() override { usesSceneManager = true; }
  void newEvent(const DesignEvent& event) override { events.push_back(event); }

  Options options;
  std::vector<std::string> startedWith;
  bool usesSceneManager = false;
  std::vector<DesignEvent> events;
};

// The callback given to `init` is not kept, so this double never reports an event of its own. What
// a test can steer is the banner's height.
class RecordingAds : public Ads {
 public:
  void init(const std::string& provider, const std::string& unit, std::function<void(Event)>) override {
    calls.push_back("init " + provider + " " + unit);
  }
  void showInterstitial(const std::string& unit) override {
    calls.push_back("show " + unit);
    // Recorded twice: `calls` shows where the interstitial came among the other calls,
    // `interstitials` gives the bare units.
    interstitials.push_back(unit);
  }
  void hideBanner() override {
    calls.emplace_back("hide");
    ++bannersHidden;
  }
  double bannerHeight() const override { return height; }

  // What `bannerHeight` reports. It is 0, as if no banner took up room, until a test sets it.
  double height = 0;
  std::vector<std::string> calls;  ///< In order: "init PROVIDER UNIT", "show UNIT", "hide".
  std::vector<std::string> interstitials;
  int bannersHidden = 0;
};

/// A test answers with, for instance, `social.listener({.phase = "login", .token = "t"})`.
class ScriptedSocialNetwork : public SocialNetwork {
 public:
  struct Login {
    std::string appId;
    std::vector<std::string> permissions;
  };
  struct Request {
    std::string path, method;
    Parameters parameters;
  };
  struct ShownDialog {
    Dialog dialog;
    Parameters parameters;
  };

  // A second login adds to `logins` but replaces the listener, so answers go to the latest caller.
  void login(const std::string& appId, Listener given, const std::vector<std::string>& permissions) override {
    logins.push_back({appId, permissions});
    listener = std::move(given);
  }
  void request(const std::string& path, const std::string& method, const Parameters& parameters) override {
    requests.push_back({path, method, parameters});
  }
  void showDialog(Dialog dialog, const Parameters& parameters) override { dialogs.push_back({dialog, parameters}); }

  // Empty until `login` runs; calling an empty std::function throws.
  Listener listener;
  std::vector<Login> logins;
  std::vector<Request> requests;
  std::vector<ShownDialog> dialogs;
};

// Keeps the callbacks, so that the test decides when and with what result each start is reported,
// as in `inits[0](true)`.
class ScriptedGameCentre : public GameCentre {
 public:
  void init(std::function<void(bool)> initCallback) override { inits.push_back(std::move(initCallback)); }

  std::vector<std::function<void(bool)>> inits;
};

/// One of each.
struct ServiceDoubles {
  /// Returns an application's options with all of these put in.
  template <class Options>
  Options into(Options options) {
    // The options receive pointers to the members of this very object, so it must outlive whatever
    // is built from them. A copy of the doubles would not be the one the application talks to.
    options.parse = &parse;
    options.analytics = &analytics;
    options.ads = &ads;
    options.social = &social;
    options.gameCentre = &gameCentre;
    return options;
  }

  ScriptedParse parse;
  RecordingAnalytics analytics;
  RecordingAds ads;
  ScriptedSocialNetwork social;
  ScriptedGameCentre gameCentre;
};

}  // namespace ossivar
