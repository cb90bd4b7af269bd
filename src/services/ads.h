// The advertising network. Nothing waits for an advertisement. One client lives as long as the game.
#pragma once

#include <functional>
#include <string>

namespace ossivar {

class Ads {
 public:
  enum class Event { Error, Loaded, Shown };

  virtual ~Ads() = default;

  /// Once for each unit. The listener hears of that unit on later frames.
  virtual void init(const std::string& provider, const std::string& unit, std::function<void(Event)> listener) = 0;
  virtual void showInterstitial(const std::string& unit) = 0;
  virtual void hideBanner() = 0;
  /// In content units; 0 while no banner shows.
  virtual double bannerHeight() const = 0;
};

}  // namespace ossivar
