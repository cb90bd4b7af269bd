// Times the step that delivers a large backend reply to a level's start page. The whole game runs on the playtest
// driver, stepped in real time sixty times a second, with its backend a server on loopback that answers the start
// page's query 1.5 s late. Each launch prints the longest step of the 2.5 s after the page sent that query, in
// milliseconds; the last line says whether the page showed the reply's counts, as it does only for a reply it read.
//
//   reply_bench [nested|flat] [LAUNCHES]
//
// nested: one object whose column holds 120,000 nested brackets, 240 KB. flat: 1,331 of the game's objects, 249 KB.
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "playtest/driver/driver.h"
#include "support/loopback_peer.h"

namespace ossivar {
namespace {

using Clock = std::chrono::steady_clock;

std::string nestedReply() {
  const int depth = 120'000 - 3;  // the reply, its results and the object hold the rest
  return R"({"results": [{"objectId": "a", "LevelNo": 1, "PlayedCnt": 1, "Tags": )" + std::string(depth, '[') +
         std::string(depth, ']') + "}]}";
}

std::string flatReply() {
  std::string reply = R"({"results":[)";
  for (int object = 0; object < 1331; ++object)
    reply += fmt::format(R"({}{{"objectId":"L{:07}","LevelNo":1,"PlayedCnt":{},"PassedCnt":{},"FailedCnt":40,)"
                         R"("createdAt":"2026-12-30T06:00:00.000Z","updatedAt":"2026-12-30T06:00:00.000Z",)"
                         R"("ACL":{{"*":{{"read":true}}}}}})",
                         object ? "," : "", object, 100 + object, 60 + object);
  return reply + "]}";
}

/// One launch: the longest step, in milliseconds, of the 2.5 s after the start page opened and sent its query. The
/// server answers that query 1.5 s late, and every other request at once. `shown` tells whether the page showed the
/// reply's counts.
double longestStep(const std::string& reply, bool& shown) {
  std::atomic<bool> asked = false;
  std::atomic<bool> answered = false;
  auto server = std::make_unique<httplib::Server>();
  server->Get("/classes/Level", [&](const httplib::Request&, httplib::Response& response) {
    asked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    response.set_content(reply, "application/json");
    answered = true;
  });
  const LoopbackPeer peer(LoopbackPeer::saying("{}"), std::move(server));
  playtest::DriverOptions options;
  options.application.build = {
      .backendAddress = peer.address(), .backendApplicationId = "bench", .backendRestKey = "bench"};
  playtest::Driver game(options);
  game.goTo("scenebuilder", 1);

  std::optional<Clock::time_point> opened;
  Clock::time_point next = Clock::now();
  double longest = 0;
  for (const Clock::time_point end = next + std::chrono::seconds(10); next < end;) {
    const Clock::time_point start = Clock::now();
    if (!opened && asked) opened = start;
    if (opened && start - *opened > std::chrono::milliseconds(2500)) break;
    game.step();
    if (opened) longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    next += std::chrono::microseconds(16'667);
    std::this_thread::sleep_until(next);
  }
  if (!answered) throw std::runtime_error("the start page's query was not answered in time");
  shown = game.shows("100 Players have attempted this level");
  return longest;
}

}  // namespace
}  // namespace ossivar

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "nested";
  const int launches = argc > 2 ? std::stoi(argv[2]) : 5;
  if (kind != "nested" && kind != "flat") {
    std::cerr << "Usage: reply_bench [nested|flat] [LAUNCHES]\n";
    return 2;
  }
  const std::string reply = kind == "nested" ? ossivar::nestedReply() : ossivar::flatReply();
  std::cout << fmt::format("{} reply, {} KB: longest step, ms:", kind, reply.size() / 1000) << std::flush;
  bool shown = false;
  for (int launch = 0; launch < launches; ++launch)
    std::cout << fmt::format(" {:.1f}", ossivar::longestStep(reply, shown)) << std::flush;
  std::cout << (shown ? "; the page showed its counts\n" : "; the page showed no counts\n");
}
