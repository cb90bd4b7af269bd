/*
 * Collects analytics events as JSON and posts them in signed batches. init must come first: it
 * counts the session in a small database, builds the annotations that add merges into each event,
 * and sets up the listeners; until then add drops what it gets. At each poll flush sends all
 * waiting events as one batch, unless the previous one is still unanswered. The answer is not
 * looked at, so a failed batch is not sent again. The destructor flushes what is left.
 */
#include "services/rest_analytics.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/engine.h"
#include "services/database.h"
#include "services/json_text.h"

namespace ossivar {
namespace {

using nlohmann::json;

/// With these two limits a batch stays below the megabyte that the collector accepts.
constexpr std::size_t mostWaitingEvents = 100;
constexpr std::size_t longestMessage = 8192;

/// A version 4 UUID. It does not come from the game's own chance, which is seeded from the clock.
std::string randomId() {
  std::random_device entropy;
  std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  // The 4 stays as the version, and y becomes 8, 9, a or b, which marks the variant.
  for (char& digit : id) {
    if (digit == 'x') digit = "0123456789abcdef"[entropy() % 16];
    if (digit == 'y') digit = "89ab"[entropy() % 4];
  }
  return id;
}

struct Session {
  std::string installation;
  long number;
};

/// Where the file cannot be used, every run is the first of a new installation.
Session countSession(const std::filesystem::path& file, const RestAnalytics::OnTrouble& onTrouble) {
  // Serves both as the row of a new installation and as the answer wherever the database fails.
  Session first{randomId(), 1};
  Database::Store store = Database::openStore(file);
  if (onTrouble)
    for (const std::string& trouble : store.troubles) onTrouble(trouble);
  const std::unique_ptr<Database> database = std::move(store.database);
  if (!database) return first;
  database->onTrouble = onTrouble;
  database->run("CREATE TABLE IF NOT EXISTS installation (only_row INTEGER PRIMARY KEY, id TEXT, sessions INTEGER)");
  // The key is always 1, so the table holds one row. The first run inserts it with 1 session; the
  // second conflicts, keeps the stored id, drops the new one and returns 2.
  const auto rows = database->run(
      "INSERT INTO installation VALUES (1, ?, 1) ON CONFLICT DO UPDATE SET sessions = sessions + 1 "
      "RETURNING id, sessions",
      {first.installation});
  if (!rows || rows->empty()) return first;
  return {rows->front()[0], std::strtol(rows->front()[1].c_str(), nullptr, 10)};
}

std::string lowerCase(std::string text) {
  // tolower is undefined for a negative char, hence the unsigned parameter.
  std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return text;
}

/// The collector takes only the number of a version: "6.1.0" of "6.1.0-18-amd64".
std::string versionNumber(const std::string& version) {
  // Where no other character follows, the search gives npos and the whole text is kept; "unknown"
  // gives an empty one.
  return version.substr(0, version.find_first_not_of("0123456789."));
}

/// HMAC-SHA256, in base64.
std::string signature(const std::string& body, const std::string& secret) {
  std::array<unsigned char, 32> digest{};
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest.data(), nullptr);
  // 32 bytes make 44 characters of base64, and EVP_EncodeBlock adds a zero byte, which the
  // returned length leaves out.
  std::array<unsigned char, 45> text{};
  const int length = EVP_EncodeBlock(text.data(), digest.data(), digest.size());
  return {text.begin(), text.begin() + length};
}

}  // namespace

RestAnalytics::RestAnalytics(Engine& engine, std::string collector, std::chrono::milliseconds timeout,
                             OnTrouble onTrouble)
    : engine(engine),
      collector(std::move(collector)),
      onTrouble(std::move(onTrouble)),
      http(engine.loop, timeout),
      scope(engine) {}

// Does not wait for a batch under way; the HTTP client's own destructor gives both a moment to go
// out.
RestAnalytics::~RestAnalytics() { flush(); }

void RestAnalytics::init(const std::string& gameKey, const std::string& secretKey, const std::string& buildName) {
  const DeviceInfo& device = engine.device.info();
  // annotations stays null here, so add drops events from now on.
  if (device.simulator && !options.runInSimulator) return;

  path = "v2/" + HttpClient::escaped(gameKey) + "/events";
  secret = secretKey;
  const Session session = countSession(engine.documents / "analytics.db", onTrouble);
  const std::string platform = lowerCase(device.platformName);
  annotations = {{"v", 2},
                 {"sdk_version", "rest api v2"},
                 {"user_id", session.installation},
                 {"session_id", randomId()},
                 {"session_num", session.number},
                 {"platform", platform},
                 {"os_version", platform + " " + versionNumber(device.platformVersion)},
                 {"manufacturer", device.manufacturer},
                 {"device", device.model},
                 {"build", buildName}};

  scope.listen(engine.loop.poll, [this](Duration) {
    if (!batchUnderWay) flush();
  });
  if (options.submitSystemInfo) submitSystemInfo();
  if (options.submitAverageFps) {
    // So the first frame does not pass for a tick of the calendar.
    lastSecond = engine.calendarSeconds();
    scope.onFrame([this] { countFrame(); });
    scope.listen(engine.loop.system, [this](SystemEvent) { sampleStart.reset(); });  // time asleep is not slowness
  }
  if (options.submitUnhandledErrors)
    scope.listen(engine.loop.unhandledError, [this](const UnhandledError& error) {
      // The cut may split a UTF-8 character, which jsonText then replaces.
      const std::string message = error.errorMessage + error.stackTrace;
      add("error", {{"severity", "error"}, {"message", message.substr(0, longestMessage)}});
    });
}

void RestAnalytics::useSceneManager() {
  if (sceneListener) return;
  sceneListener = scope.listen(engine.scenes.changes, [this](const SceneManager::Change& change) {
    newEvent({.event_id = "Scene:" + change.name, .value = 1, .area = change.name});
  });
}

void RestAnalytics::newEvent(const DesignEvent& event) {
  add("design", {{"event_id", event.event_id}, {"value", event.value}, {"custom_fields", {{"area", event.area}}}});
}

/// A "user" event marks the start of a session. The device's name is left out: it is often its owner's.
void RestAnalytics::submitSystemInfo() {
  const DeviceInfo& device = engine.device.info();
  add("user", {{"custom_fields",
                {{"architecture", device.architecture},
                 {"app_version", device.appVersion},
                 {"screen", fmt::format("{}x{}", device.pixelWidth, device.pixelHeight)}}}});
}

/// Game time always runs at sixty frames a second, so frames are counted from one tick of the calendar to another.
void RestAnalytics::countFrame() {
  ++sampleFrames;
  const std::int64_t second = engine.calendarSeconds();
  if (second == std::exchange(lastSecond, second)) return;

  // After a reset, or when the calendar was set back, there is nothing to report and a new sample
  // begins.
  if (sampleStart && second > *sampleStart) {
    const std::int64_t elapsed = second - *sampleStart;
    // The sample goes on until it is long enough. With an interval of 10, a sample begun at second
    // 100 ends at 110; 600 frames then give 60.
    if (elapsed < options.averageFpsInterval.count()) return;
    newEvent({.event_id = "AverageFPS",
              .value = sampleFrames / static_cast<double>(elapsed),
              .area = engine.scenes.currentName()});
  }
  sampleStart = second;
  sampleFrames = 0;
}

void RestAnalytics::add(const std::string& category, json event) {
  // With 100 events waiting the newest is dropped, not the oldest.
  if (annotations.is_null() || waiting.size() >= mostWaitingEvents) return;
  event.update(annotations);
  event["category"] = category;
  event["client_ts"] = engine.calendarSeconds();
  if (options.debug)
    engine.device.print(jsonText(event));
  else
    waiting.push_back(std::move(event));
}

void RestAnalytics::flush() {
  if (waiting.empty()) return;
  // Written out once, as the signature must be over the very bytes that are sent.
  const std::string body = jsonText(std::exchange(waiting, {}));
  // Every request is answered, a refused one too, so the flag is cleared again and the batches go
  // on.
  batchUnderWay = true;
  http.send({.method = "POST",
             .address = HttpClient::join(collector, path),
             .headers = {"Authorization: " + signature(body, secret), "Content-Type: application/json"},
             .body = body},
            [this](const HttpClient::Response&) { batchUnderWay = false; });
}

}  // namespace ossivar
