// The two network clients against a peer on this machine: what they put on the wire, and how they bear a bad server.
#include <gmock/gmock.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "services/json_text.h"
#include "services/rest_analytics.h"
#include "services/rest_parse.h"
#include "support/loopback_peer.h"
#include "support/network_wait.h"

namespace ossivar {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A port on which connections are refused, or else accepted and never spoken to.
class DeadPort {
 public:
  // Binds to port 0, for which the system picks a free port. While the socket is bound but not
  // listening, connections are refused and no other program gets the port.
  explicit DeadPort(bool accepting) {
    sockaddr_in place{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof place;
    EXPECT_EQ(bind(handle, reinterpret_cast<sockaddr*>(&place), size), 0);
    // With a backlog the system completes connections by itself. Nobody accepts or reads them, so
    // a client connects and then waits in vain.
    if (accepting) listen(handle, 100);
    // The port is known only after binding, so it is read back from the socket, in network byte
    // order.
    getsockname(handle, reinterpret_cast<sockaddr*>(&place), &size);
    address = "http://127.0.0.1:" + std::to_string(ntohs(place.sin_port));
    // Keeps a proxy named in the environment from answering in place of the port, for clients that
    // heed these variables.
    setenv("no_proxy", "127.0.0.1", 1);
  }
  // The port is held only as long as the object lives. A temporary used in a call lasts until the
  // whole expression is done, which covers a query made there.
  ~DeadPort() { close(handle); }

  std::string address;

 private:
  int handle = socket(AF_INET, SOCK_STREAM, 0);
};

// The body never ends, as the provider never tells the sink that it is done. It breaks off only
// when writing fails, once the client has gone. Everything is captured by copy, because the answer
// runs long after this function has returned.
LoopbackPeer::Answer endless(std::size_t chunk, std::chrono::milliseconds pause) {
  return [=](httplib::Response& response) {
    response.set_chunked_content_provider("application/json", [=](std::size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(pause);
      return sink.write(std::string(chunk, ' ').data(), chunk);
    });
  };
}

// Makes a certificate that vouches for itself: the issuer is its own subject and it is signed with
// its own key.
std::unique_ptr<httplib::Server> selfSignedServer() {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  // Valid from an hour ago to an hour ahead, so that its dates are no reason to refuse it.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  // Signed last, because the signature covers the fields set above; a later change would make it
  // invalid.
  X509_sign(certificate.get(), key.get(), EVP_sha256());
  // The server's TLS context takes its own references to both, so ours may be released on return.
  return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

// Collects replies in a list as the rig steps. Tests send a request with keep() and fetch its
// answer with nextReply(), one at a time unless they look at the list themselves.
class RestBackend : public testing::Test {
 protected:
  void connect(const std::string& address, std::chrono::milliseconds timeout = HttpClient::usualTimeout) {
    parse = std::make_unique<RestParse>(rig.engine.loop, address, timeout);
    parse->init("the-app", "the-secret-key");
  }
  Parse::OnReply keep() {
    return [this](const Parse::Reply& reply) { replies.push_back(reply); };
  }
  Parse::Reply nextReply() {
    awaitNetwork(rig, [this] { return !replies.empty(); });
    EXPECT_EQ(replies.size(), 1);
    // Empties the list while taking the reply, so that the next call waits for a new one. If none
    // came, at() throws.
    return std::exchange(replies, {}).at(0);
  }
  // Serves every kind of bad server: a failed query must bring no results, and its error must not
  // contain "secret", which occurs in the key and in one server's answer.
  std::string queryError(const std::string& address, std::chrono::milliseconds timeout = HttpClient::usualTimeout) {
    connect(address, timeout);
    parse->getObjects("Level", {"LevelNo", 3}, {"PlayedCnt"}, keep());
    const Parse::Reply reply = nextReply();
    EXPECT_TRUE(reply.results.empty());
    EXPECT_THAT(reply.error, Not(HasSubstr("secret")));
    return reply.error;
  }
  // Applies to each test of the fixture: however bad the server, nothing may be reported as a
  // fault or printed on the console.
  void TearDown() override {
    EXPECT_THAT(rig.faults, ElementsAre());
    EXPECT_THAT(rig.device.console, ElementsAre());
  }

  playtest::Rig rig;
  std::vector<Parse::Reply> replies;
  std::unique_ptr<Parse> parse;
};

TEST_F(RestBackend, SpeaksTheProtocol) {
  // One answer serves every request below, as it holds a list of results, an object's id and an
  // update time together.
  const LoopbackPeer peer(LoopbackPeer::saying(R"({"results": [], "objectId": "id", "updatedAt": "now"})"));
  // The slash at the end must not be doubled in the request lines expected below.
  connect(peer.address() + "/parse/");
  const auto expectRequest = [&](const std::string& line, const std::string& body) {
    EXPECT_EQ(nextReply().error, "");
    const httplib::Request request = peer.requests().back();
    EXPECT_EQ(request.method + " " + request.target, line);
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.get_header_value("X-Parse-Application-Id"), "the-app");
    EXPECT_EQ(request.get_header_value("X-Parse-REST-API-Key"), "the-secret-key");
  };

  parse->appOpened(keep());
  expectRequest("POST /parse/events/AppOpened", "{}");
  parse->logEvent("Level", {{"levels", "3"}}, keep());
  expectRequest("POST /parse/events/Level", R"({"dimensions":{"levels":"3"}})");
  parse->getObjects("Level", {"LevelNo", 3}, {"PlayedCnt"}, keep());
  // The encoded part reads {"LevelNo":3}. The counters asked for are not sent; they matter only
  // when the reply is read.
  expectRequest("GET /parse/classes/Level?where=%7B%22LevelNo%22%3A3%7D", "");
  parse->createObject("Level", {{"LevelNo", 3}}, keep());
  expectRequest("POST /parse/classes/Level", R"({"LevelNo":3})");
  // The dots, slash, question mark and line break of the id must each be escaped, so that it stays
  // one segment of the path and cannot change the request.
  parse->updateObject("Level", "../a?b\r\n", {"PlayedCnt"}, keep());
  expectRequest("PUT /parse/classes/Level/%2E%2E%2Fa%3Fb%0D%0A", R"({"PlayedCnt":{"__op":"Increment","amount":1}})");
  parse->loginUser({"7", "token", "2030-01-01T00:00:00.000Z"}, keep());
  expectRequest(
      "POST /parse/users",
      R"({"authData":{"facebook":{"access_token":"token","expiration_date":"2030-01-01T00:00:00.000Z","id":"7"}}})");
}

TEST_F(RestBackend, ReadsTheCountersItAsksForWhateverElseAnObjectHolds) {
  // The first object holds nearly every type of column, among them a number too large for an int.
  // None of it matters, as only the three counters asked for are read. The second holds the
  // smallest and the largest count allowed.
  const LoopbackPeer peer(LoopbackPeer::saying(R"({"results": [
      {"objectId": "a", "createdAt": "2030-01-01T00:00:00.000Z", "updatedAt": "2030-01-02T00:00:00.000Z",
       "ACL": {"*": {"read": true}}, "LevelNo": 3, "PlayedCnt": 7, "PassedCnt": 4, "FailedCnt": 3,
       "Note": "another client's", "LastPlayed": {"__type": "Date", "iso": "2030-01-01T00:00:00.000Z"},
       "Rating": 2.5, "Huge": 4294967297, "Owner": {"__type": "Pointer", "className": "_User", "objectId": "u"},
       "Tags": ["x"], "Beaten": true, "Nothing": null},
      {"objectId": "b", "PlayedCnt": 0, "PassedCnt": 2147483647, "FailedCnt": 0}]})"));
  connect(peer.address());
  parse->getObjects("Level", {"LevelNo", 3}, {"PlayedCnt", "PassedCnt", "FailedCnt"}, keep());
  const Parse::Reply reply = nextReply();
  EXPECT_EQ(reply.error, "");
  ASSERT_EQ(reply.results.size(), 2);
  EXPECT_EQ(reply.results[0].objectId, "a");
  EXPECT_EQ(reply.results[0].fields, (Parse::Fields{{"PlayedCnt", 7}, {"PassedCnt", 4}, {"FailedCnt", 3}}));
  EXPECT_EQ(reply.results[1].fields, (Parse::Fields{{"PlayedCnt", 0}, {"PassedCnt", 2147483647}, {"FailedCnt", 0}}));
}

TEST_F(RestBackend, ALyingServerGivesAnError) {
  // Each body fails in its own way: no JSON, the wrong shape, a missing or misspelt counter, or a
  // number that is no count. 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits.
  const std::vector<std::string> bodies{
      "",
      R"({"results": [{"objectId": "a")",
      "[]",
      "{}",
      R"({"results": {"objectId": "a"}})",
      R"({"results": [7]})",
      R"({"results": [{"objectId": 7}]})",
      R"({"results": [{"objectId": "a"}]})",
      R"({"results": [{"objectId": "a", "playedCnt": 7}]})",
      R"({"results": [{"objectId": "a"}, {"objectId": "b", "PlayedCnt": "many"}]})",
      R"({"results": [{"objectId": "a", "PlayedCnt": 1.5}]})",
      R"({"results": [{"objectId": "a", "PlayedCnt": 4294967297}]})",
      R"({"results": [{"objectId": "a", "PlayedCnt": 2147483648}]})",
      R"({"results": [{"objectId": "a", "PlayedCnt": -1}]})",
      R"({"results": [{"objectId": "a", "PlayedCnt": -2147483648}]})",
      R"({"results": )" + std::string(50'000, '[') + std::string(50'000, ']') + "}",
  };
  // The peer is a temporary that lives until the end of the statement, so it is still there to
  // answer the query.
  for (const std::string& body : bodies)
    EXPECT_THAT(queryError(LoopbackPeer(LoopbackPeer::saying(body)).address()), HasSubstr("no sense"))
        << body.substr(0, 80);

  // This body fits none of the three requests below: it names an error, and its object id is a
  // number.
  const LoopbackPeer peer(LoopbackPeer::saying(R"({"error": "no", "objectId": 7})"));
  connect(peer.address());
  parse->appOpened(keep());
  EXPECT_FALSE(nextReply().ok());
  parse->createObject("Level", {}, keep());
  EXPECT_FALSE(nextReply().ok());
  parse->updateObject("Level", "a", {"PlayedCnt"}, keep());
  EXPECT_FALSE(nextReply().ok());
}

/// A level's object with the nesting given, counting the reply itself; brackets in its texts do not count.
std::string nestedReply(int depth) {
  // For a depth of 5 this leaves 2: the reply is the first level, its results the second, the
  // object the third, and "[[" the fourth and fifth. The depth must be at least 3.
  const int tagsDepth = depth - 3;  // the reply, its results and the object
  // The note has an escaped quote before its brackets and ends in an escaped backslash. A scan
  // that misreads either loses track of where the text ends and counts wrongly.
  return R"({"results": [{"objectId": "a", "PlayedCnt": 1, "Note": "a\"[{[\\", "Tags": )" +
         std::string(tagsDepth, '[') + std::string(tagsDepth, ']') + "}]}";
}

TEST_F(RestBackend, RefusesAReplyNestedDeeperThanTheBound) {
  // The bound itself is still read and one level more is refused. The last depth is far beyond it
  // and must give an error too, not exhaust the stack.
  for (const auto& [depth, read] : {std::pair{mostNesting, true}, {mostNesting + 1, false}, {120'000, false}}) {
    const LoopbackPeer peer(LoopbackPeer::saying(nestedReply(depth)));
    connect(peer.address());
    parse->getObjects("Level", {"LevelNo", 3}, {"PlayedCnt"}, keep());
    const Parse::Reply reply = nextReply();
    EXPECT_EQ(reply.ok(), read) << depth << " deep: " << reply.error;
  }
}

TEST_F(RestBackend, ABadNetworkGivesAnError) {
  EXPECT_THAT(queryError(DeadPort(false).address), HasSubstr("connect"));
  EXPECT_THAT(queryError(DeadPort(true).address, 100ms), HasSubstr("Timeout"));
  // A byte every 5 ms keeps the connection busy, about 20 of them in the 100 ms allowed. The limit
  // must therefore cover the whole exchange and not just the silence between bytes.
  EXPECT_THAT(queryError(LoopbackPeer(endless(1, 5ms)).address(), 100ms), HasSubstr("Timeout"));
  // Data comes as fast as it is taken, so here the length of the reply ends the query, not the
  // time.
  EXPECT_THAT(queryError(LoopbackPeer(endless(65536, 0ms)).address()), HasSubstr("too long"));
  // The body would decode as an empty result, but the status alone makes it an error, and its text
  // is not passed on.
  EXPECT_THAT(queryError(LoopbackPeer(LoopbackPeer::saying(R"({"results": [], "error": "secret"})", 500)).address()),
              HasSubstr("500"));
  EXPECT_THAT(queryError("file:///etc/hostname"), HasSubstr("protocol"));
}

TEST_F(RestBackend, TheKeyReachesNoImpostor) {
  const LoopbackPeer unverified(LoopbackPeer::saying(R"({"results": []})"), selfSignedServer());
  EXPECT_THAT(queryError(unverified.address("https")), HasSubstr("certificate"));
  // The connection is given up at the certificate, before the request and the key in its headers
  // are sent.
  EXPECT_TRUE(unverified.requests().empty());

  const LoopbackPeer elsewhere;
  // The redirect is reported as an error and not followed, since following it would take the key
  // to a server that was not configured. The lambda refers to the other peer, which must therefore
  // be declared first.
  const LoopbackPeer redirecting([&](httplib::Response& response) { response.set_redirect(elsewhere.address()); });
  EXPECT_THAT(queryError(redirecting.address()), HasSubstr("302"));
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(RestBackend, ASilentServerHoldsUpNeitherFramesNorTheExit) {
  const DeadPort silent(true);
  // With an hour allowed, no reply below can be due to a timeout.
  connect(silent.address, 1h);
  for (int frame = 0; frame < 100; ++frame) {
    parse->appOpened(keep());
    rig.step();
  }
  // Requests up to a limit keep waiting on the silent server, and those beyond it are refused at
  // once. So there must be some replies, but fewer than the hundred requests.
  ASSERT_THAT(replies.size(), testing::AllOf(testing::Gt(0), testing::Lt(100))) << "only so many may wait";
  for (const Parse::Reply& reply : std::exchange(replies, {})) EXPECT_THAT(reply.error, HasSubstr("too many"));

  // Destroying the client must neither wait out the hour nor answer the requests still open. The
  // step after it would deliver a reply that had been left in the loop.
  parse = nullptr;
  rig.step();
  EXPECT_TRUE(replies.empty());
}

class AnalyticsClient : public testing::Test {
 protected:
  void launch(const Analytics::Options& options = {}) {
    // The old client goes first, as it sends its remaining events while being destroyed; those
    // then precede anything from the new one.
    analytics = nullptr;
    analytics = std::make_unique<RestAnalytics>(rig.engine, peer.address());
    // The options come before init, which may already send an event that depends on them.
    analytics->configure(options);
    analytics->init("gamekey", "the-secret", "1.0");
  }
  /// Waits until the peer has that many events in all.
  json received(std::size_t count) {
    json events;
    awaitNetwork(rig, [&] {
      // Begun afresh at each check, because the peer returns all requests so far and their events
      // would otherwise be counted again.
      events = json::array();
      // A request carries an array, so several events may arrive in one body. They are laid end to
      // end in the order received.
      for (const auto& request : peer.requests())
        for (const json& event : json::parse(request.body)) events.push_back(event);
      return events.size() >= count;
    });
    return events;
  }

  playtest::Rig rig;
  LoopbackPeer peer;
  std::unique_ptr<Analytics> analytics;
};

TEST_F(AnalyticsClient, SendsASignedArrayOfAnnotatedEvents) {
  rig.device.description.platformVersion = "6.1.0-18-amd64";
  launch();
  analytics->newEvent({"LevelCompleted:Passed", 412, "Level 7"});
  json event = received(1).at(0);

  // The ids differ from run to run, so only their form is checked. They are then removed to let
  // the rest be compared as a whole.
  for (const char* key : {"user_id", "session_id"}) {
    EXPECT_THAT(event.value(key, ""), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    event.erase(key);
  }
  // The system's version is cut down to its leading numbers: 6.1.0-18-amd64 is sent as 6.1.0.
  EXPECT_EQ(event, R"({"category": "design", "v": 2, "sdk_version": "rest api v2", "session_num": 1,
      "client_ts": 1893499201, "platform": "linux", "os_version": "linux 6.1.0", "manufacturer": "unknown",
      "device": "desktop", "build": "1.0", "event_id": "LevelCompleted:Passed", "value": 412,
      "custom_fields": {"area": "Level 7"}})"_json);

  const httplib::Request request = peer.requests().at(0);
  EXPECT_EQ(request.method + " " + request.target, "POST /v2/gamekey/events");
  const auto bytes = [](const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); };
  const std::string authorization = request.get_header_value("Authorization");
  // A SHA-256 digest has 32 bytes, which Base64 writes as 11 groups of 4 characters, the last one
  // padded.
  ASSERT_EQ(authorization.size(), 44);
  // EVP_DecodeBlock writes 11 * 3 = 33 bytes and sets a zero for the padding. The digest fills
  // only 32, so the zeroed last byte of the other array matches it.
  std::array<unsigned char, 33> sent{}, expected{};
  EVP_DecodeBlock(sent.data(), bytes(authorization), 44);
  // Computed over the body exactly as received: decoding and writing it again might change the
  // bytes. The 10 is the length of the key.
  HMAC(EVP_sha256(), "the-secret", 10, bytes(request.body), request.body.size(), expected.data(), nullptr);
  EXPECT_EQ(sent, expected);
}

TEST_F(AnalyticsClient, CountsTheSessionsOfOneInstallation) {
  for (std::size_t run = 1; run <= 2; ++run) {
    launch({.submitSystemInfo = true});
    // Waiting within each run puts the events in the order of the launches, so index 1 is surely
    // the second session.
    received(run);
  }
  const json events = received(2);
  EXPECT_EQ(events[0]["category"], "user");
  EXPECT_EQ(events[0]["custom_fields"]["screen"], "540x960");
  EXPECT_EQ(events[0]["user_id"], events[1]["user_id"]);
  EXPECT_NE(events[0]["session_id"], events[1]["session_id"]);
  EXPECT_EQ(events[1]["session_num"], 2);
}

TEST_F(AnalyticsClient, ReportsErrorsSceneChangesAndTheFrameRateOnlyWhenAskedTo) {
  rig.engine.scenes.add("map", [this](const SceneParameters&) { return std::make_unique<Scene>(rig.engine); });
  // Played once with everything off and once with it on: an error, a scene change, 12 seconds on
  // the clock and an event of its own.
  const auto play = [this] {
    rig.engine.loop.shield([] { throw std::runtime_error("broken \xff"); });
    rig.engine.scenes.gotoScene("map", SceneEffect::Fade, 0ms);
    rig.wait(5s);
    // Moves the clock without running frames. With the 5 and 2 seconds around it, 12 seconds pass,
    // so an interval of 10 ends exactly once.
    rig.device.launchSeconds += 5;  // five seconds in which no frame ran
    rig.wait(2s);
    analytics->newEvent({"Done", 0, ""});
  };
  launch();
  play();
  EXPECT_EQ(received(1).at(0)["event_id"], "Done");

  // Steps to the next full second of frames, so that measuring starts on a boundary. With 60
  // frames a second and 130 done, 10 are over and 50 are waited for.
  rig.wait(framePeriod * (framesPerSecond - rig.engine.loop.frames() % framesPerSecond));
  launch({.submitAverageFps = true, .averageFpsInterval = 10s, .submitUnhandledErrors = true});
  analytics->useSceneManager();
  // Asking a second time must not report each scene twice; the frame rate directly after the one
  // scene event shows this.
  analytics->useSceneManager();
  play();
  // One event is left from the first play; the second adds an error, a scene, a frame rate and its
  // own event.
  const json events = received(5);
  EXPECT_EQ(events.at(1)["category"], "error");
  EXPECT_EQ(events.at(1)["severity"], "error");
  // The byte that is not valid UTF-8 arrives as the replacement character, as JSON has to be valid
  // UTF-8.
  EXPECT_EQ(events.at(1)["message"], "broken \uFFFD");
  EXPECT_EQ(events.at(2)["event_id"], "Scene:map");
  EXPECT_EQ(events.at(3)["event_id"], "AverageFPS");
  EXPECT_EQ(events.at(3)["value"], 30);
  EXPECT_EQ(events.at(4)["event_id"], "Done");
}

TEST_F(AnalyticsClient, SendsNothingInDebugModeOrFromTheSimulatorButSendsTheRestAtExit) {
  launch({.debug = true});
  analytics->newEvent({"Printed", 0, ""});
  rig.device.description.simulator = true;
  // Launched as a simulator without leave to send, so the next event is neither sent nor printed.
  launch();
  analytics->newEvent({"Dropped", 0, ""});
  launch({.runInSimulator = true});
  analytics->newEvent({"Sent", 0, ""});
  // Nothing has waited for the last event, so destroying the client has to deliver it.
  analytics = nullptr;

  const json events = received(1);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0]["event_id"], "Sent");
  // The console holds one line, from debug mode, and it must not show the secret.
  EXPECT_THAT(rig.device.console, ElementsAre(AllOf(HasSubstr("Printed"), Not(HasSubstr("the-secret")))));
}

}  // namespace
}  // namespace ossivar
