// The analytics service. Events are sent and forgotten. One client lives as long as the game.
#pragma once

#include <chrono>
#include <string>

namespace ossivar {

class Analytics {
 public:
  /// What the client reports of its own accord.
  struct Options {
    bool debug = false;           ///< Print the events on the console instead of sending them.
    bool runInSimulator = false;  ///< Send data from a simulator too.
    bool submitSystemInfo = false;
    bool submitAverageFps = false;
    std::chrono::seconds averageFpsInterval{30};
    bool submitUnhandledErrors = false;
  };

  struct DesignEvent {
    std::string event_id;  ///< Its parts are joined by colons: "LevelCompleted:Passed".
    double value = 0;
    std::string area;  ///< Where in the game it happened.
    bool operator==(const DesignEvent&) const = default;
  };

  virtual ~Analytics() = default;

  /// Before `init`.
  virtual void configure(const Options& options) = 0;
  virtual void init(const std::string& gameKey, const std::string& secretKey, const std::string& buildName) = 0;
  /// From now on every scene change is reported. A second call changes nothing.
  virtual void useSceneManager() = 0;
  virtual void newEvent(const DesignEvent& event) = 0;
};

}  // namespace ossivar
