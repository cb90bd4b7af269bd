// The client of a GameAnalytics collector, through its REST interface. Events wait for the next frame, or for the batch
// before them to be answered, and then go out together, signed. A batch that fails is not sent again.
//
// The player is known only by a random installation id, kept in the documents folder with the count of sessions.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "services/analytics.h"
#include "services/http_client.h"

namespace ossivar {

class RestAnalytics : public Analytics {
 public:
  using OnTrouble = std::function<void(const std::string& why)>;

  /// `onTrouble` hears why the file of the installation could not be used as it was.
  RestAnalytics(Engine& engine, std::string collector, std::chrono::milliseconds timeout = HttpClient::usualTimeout,
                OnTrouble onTrouble = {});
  /// Sends what is still waiting.
  ~RestAnalytics() override;

  void configure(const Options& given) override { options = given; }
  void init(const std::string& gameKey, const std::string& secretKey, const std::string& buildName) override;
  void useSceneManager() override;
  void newEvent(const DesignEvent& event) override;

 private:
  void add(const std::string& category, nlohmann::json event);
  void flush();
  void submitSystemInfo();
  void countFrame();

  Engine& engine;
  Options options;
  std::string collector, path, secret;
  OnTrouble onTrouble;
  nlohmann::json annotations;  ///< What every event carries; null until the client has been started.
  std::vector<nlohmann::json> waiting;
  bool batchUnderWay = false;

  std::int64_t lastSecond = 0;              ///< The calendar second of the frame before.
  std::optional<std::int64_t> sampleStart;  ///< The second at which the frames began to be counted.
  int sampleFrames = 0;

  HttpClient http;
  Task sceneListener;
  Scope scope;
};

}  // namespace ossivar
