// What the game relies on of any backend. These always run on the embedded one, and also on the Parse server at
// $OSSIVAR_TEST_BACKEND, which scripts/test-backend provides.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <random>

#include "playtest/rig/rig.h"
#include "services/embedded_parse.h"
#include "services/rest_parse.h"
#include "support/network_wait.h"

namespace ossivar {
namespace {

// Null when the variable is not set. Code that makes a string of it must therefore run for
// "Server" alone, a name that backends() lists only when there is an address.
const char* serverAddress() { return std::getenv("OSSIVAR_TEST_BACKEND"); }

// The names are also used as the suffixes of the tests, so they must be unique and made of
// letters, digits or underscores.
std::vector<std::string> backends() {
  if (serverAddress()) return {"Embedded", "Server"};
  return {"Embedded"};
}

// Runs each test once for every name in backends(). Requests are answered through callbacks while
// the rig steps; ask() turns that into a plain return value, and launch() called again stands for
// a later run of the game.
class BackendContract : public testing::TestWithParam<std::string> {
 protected:
  BackendContract() { launch(); }

  void launch() {
    // The old backend has to be gone before the next one opens the same file. Assigning the new
    // one directly would construct it while the old one still lived.
    parse = nullptr;
    if (GetParam() == "Server")
      parse = std::make_unique<RestParse>(rig.engine.loop, serverAddress());
    else
      parse = std::make_unique<EmbeddedParse>(rig.engine.loop, rig.engine.documents / "backend.db");
    parse->init("contract-app", "contract-key");
  }

  /// Makes a request and steps until it is answered.
  template <class... Parameters>
  Parse::Reply ask(void (Parse::*request)(Parameters...), const auto&... arguments) {
    // Stays empty until the callback runs, which tells "no answer yet" from an answer that is an
    // error.
    std::optional<Parse::Reply> answer;
    (*parse.*request)(arguments..., [&](const Parse::Reply& reply) { answer = reply; });
    // Callers may rely on the callback coming later, from the loop, and never from within the
    // request itself.
    EXPECT_FALSE(answer) << "answered inside the request";
    awaitNetwork(rig, [&] { return answer.has_value(); });
    // Throws if the wait ended without an answer, so the test fails here and does not go on with
    // an empty reply.
    return answer.value();
  }
  std::string create(const Parse::Fields& fields) {
    const Parse::Reply reply = ask(&Parse::createObject, className, fields);
    EXPECT_EQ(reply.error, "");
    return reply.objectId;
  }
  // Asks for all four counters by default. An object lacking one turns the reply into an error, so
  // tests that store fewer must pass a list of their own.
  std::vector<Parse::Object> findLevel(int level, const Parse::Counters& counters = levelCounters) {
    const Parse::Reply reply = ask(&Parse::getObjects, className, Parse::Where{"LevelNo", level}, counters);
    EXPECT_EQ(reply.error, "");
    return reply.results;
  }

  /// Stores the counters, as another client might, beside columns that the game does not know: on a server, a text, a
  /// date and a fraction; the embedded backend, which holds counters alone, gets one more counter.
  void createAmongOtherColumns(const Parse::Fields& fields) {
    if (GetParam() != "Server") {
      Parse::Fields more = fields;
      more["Rating"] = 9;
      create(more);
      return;
    }
    nlohmann::json object = fields;
    object["Note"] = "kept by another client";
    object["LastPlayed"] = {{"__type", "Date"}, {"iso", "2030-01-01T00:00:00.000Z"}};
    object["Rating"] = 2.5;
    // The object is posted past the Parse interface, whose fields hold counters only and could not
    // carry a text or a date.
    const std::string address = serverAddress();
    const std::size_t path = address.find('/', address.find("//") + 2);
    httplib::Client client(address.substr(0, path));
    const httplib::Headers headers{{"X-Parse-Application-Id", "contract-app"},
                                   {"X-Parse-REST-API-Key", "contract-key"}};
    const auto answer =
        client.Post(address.substr(path) + "/classes/" + className, headers, object.dump(), "application/json");
    // The result is empty when no connection was made, so it must be checked before the status is
    // read through it.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201) << answer->body;
  }

  static inline const Parse::Counters levelCounters{"LevelNo", "PlayedCnt", "PassedCnt", "FailedCnt"};
  playtest::Rig rig;
  // Declared after the rig, so that it is destroyed first: it works on the rig's loop.
  std::unique_ptr<Parse> parse;
  const std::string className = fmt::format("Level{}", std::random_device()());  // a server outlives the test
};

TEST_P(BackendContract, TakesEvents) {
  EXPECT_EQ(ask(&Parse::appOpened).error, "");
  for (int time = 0; time < 2; ++time)
    EXPECT_EQ(ask(&Parse::logEvent, "Level", Parse::Dimensions{{"levels", "3"}}).error, "");
  // The text holds a quote and a byte that is not valid UTF-8. JSON cannot carry that byte as it
  // is, yet the event must still be accepted.
  EXPECT_EQ(ask(&Parse::logEvent, "Error", Parse::Dimensions{{"File", "not UTF-8 \xff '\""}}).error, "");
}

TEST_P(BackendContract, FindsWhatWasCreatedEvenInALaterRun) {
  EXPECT_TRUE(findLevel(1).empty());
  const Parse::Fields fields{{"LevelNo", 1}, {"PlayedCnt", 2}, {"PassedCnt", 0}, {"FailedCnt", 2}};
  const std::string objectId = create(fields);
  // Two objects of the same level are no conflict: both are kept, and the second lacks PlayedCnt.
  create({{"LevelNo", 2}, {"PlayedCnt", 1}});
  create({{"LevelNo", 2}});
  // The same fields in another class must not turn up in the search below, which expects exactly
  // one object.
  EXPECT_EQ(ask(&Parse::createObject, className + "Other", fields).error, "");

  // The class name belongs to the fixture and stays the same, so the new backend is asked for what
  // the old one stored.
  launch();
  const auto found = findLevel(1);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].objectId, objectId);
  EXPECT_EQ(found[0].fields, fields);
  EXPECT_EQ(findLevel(2, {"LevelNo"}).size(), 2);
  EXPECT_TRUE(findLevel(3).empty());
}

TEST_P(BackendContract, LosesNoIncrementThatIsSentWithoutWaiting) {
  const std::string objectId = create({{"LevelNo", 1}, {"PlayedCnt", 1}, {"PassedCnt", 0}, {"FailedCnt", 0}});
  create({{"LevelNo", 2}, {"PlayedCnt", 1}});

  int done = 0;
  const auto count = [&](const Parse::Reply& reply) { done += reply.ok(); };
  // No counters are asked for, as only the object's id is needed. The updates are sent from inside
  // the reply, none waiting for the one before.
  parse->getObjects(className, {"LevelNo", 1}, {}, [&](const Parse::Reply& reply) {
    for (int play = 0; play < 5; ++play) {
      parse->updateObject(className, reply.results.at(0).objectId, {"PlayedCnt"}, count);
      parse->updateObject(className, objectId, {"PassedCnt", 2}, count);
    }
  });
  // Five rounds of two updates make ten. Only successful replies are counted, so a single failure
  // leaves the count short and fails the wait.
  ASSERT_TRUE(awaitNetwork(rig, [&] { return done == 10; }));

  // PlayedCnt grows by one each time, 1 + 5 = 6, and PassedCnt by two, 0 + 5 * 2 = 10. A backend
  // that read, added and wrote back could end lower when updates overlap.
  EXPECT_EQ(findLevel(1).at(0).fields,
            (Parse::Fields{{"LevelNo", 1}, {"PlayedCnt", 6}, {"PassedCnt", 10}, {"FailedCnt", 0}}));
  EXPECT_EQ(findLevel(2, {"PlayedCnt"}).at(0)["PlayedCnt"], 1);
}

TEST_P(BackendContract, ReadsTheCountsOfAnObjectThatHasColumnsOfOtherClients) {
  const Parse::Fields fields{{"LevelNo", 1}, {"PlayedCnt", 3}, {"PassedCnt", 2}, {"FailedCnt", 1}};
  createAmongOtherColumns(fields);
  const auto found = findLevel(1);
  ASSERT_EQ(found.size(), 1);
  // The maps must be equal, so a column that was not asked for would fail this as surely as a
  // wrong count.
  EXPECT_EQ(found[0].fields, fields);

  EXPECT_EQ(ask(&Parse::updateObject, className, found[0].objectId, Parse::Increment{"PlayedCnt"}).error, "");
  EXPECT_EQ(findLevel(1).at(0)["PlayedCnt"], 4);
}

TEST_P(BackendContract, RefusesToUpdateAnObjectThatIsNotThere) {
  const std::string objectId = create({{"LevelNo", 1}});
  // An unknown id, one that leads to the real object if its path is resolved, and one that matches
  // every row if it is pasted into SQL.
  for (const std::string& wrongId : {std::string("missing"), "x/../" + objectId, std::string("1 OR 1=1")})
    EXPECT_FALSE(ask(&Parse::updateObject, className, wrongId, Parse::Increment{"LevelNo"}).ok()) << wrongId;
  EXPECT_FALSE(ask(&Parse::updateObject, className + "Other", objectId, Parse::Increment{"LevelNo"}).ok());
  // The level is still found under 1, so none of the refused updates counted: an increment would
  // have made it 2.
  EXPECT_EQ(findLevel(1, {"LevelNo"}).size(), 1);
}

TEST_P(BackendContract, AnObjectThatLacksACounterAskedForMakesTheReplyAnError) {
  // PassedCnt is left out, so asking for all four counters gives an error and no partial result,
  // while asking for those present works.
  create({{"LevelNo", 1}, {"PlayedCnt", 4}, {"FailedCnt", 1}});
  const Parse::Reply reply = ask(&Parse::getObjects, className, Parse::Where{"LevelNo", 1}, levelCounters);
  EXPECT_FALSE(reply.ok());
  EXPECT_TRUE(reply.results.empty());

  EXPECT_EQ(findLevel(1, {"PlayedCnt", "FailedCnt"}).at(0).fields, (Parse::Fields{{"PlayedCnt", 4}, {"FailedCnt", 1}}));
  EXPECT_EQ(findLevel(1, {}).size(), 1);  // a play is recorded by the object's identity alone
}

TEST_P(BackendContract, RefusesALoginThatItCannotVerify) {
  const Parse::Reply reply = ask(&Parse::loginUser, Parse::FacebookAuth{"7", "made-up", "2030-01-01T00:00:00.000Z"});
  EXPECT_FALSE(reply.ok());
  // The reason for the refusal must not repeat the access token, as errors may end up in a log.
  EXPECT_THAT(reply.error, testing::Not(testing::HasSubstr("made-up")));
}

TEST_P(BackendContract, AFaultInOneReplyLosesNoOther) {
  parse->appOpened([](const Parse::Reply&) { throw std::runtime_error("careless"); });
  EXPECT_EQ(ask(&Parse::appOpened).error, "");
  // The exception is neither lost nor passed on to the next request: it is recorded once among the
  // rig's faults.
  EXPECT_TRUE(awaitNetwork(rig, [&] { return rig.faults.size() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(On, BackendContract, testing::ValuesIn(backends()),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace ossivar
