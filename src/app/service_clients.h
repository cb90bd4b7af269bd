// The client of each outside service for one running game: the one it was given, or else one that it makes to suit
// the build settings, and owns. No client is started here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads.h"
#include "services/analytics.h"
#include "services/game_centre.h"
#include "services/parse.h"
#include "services/social_network.h"

namespace ossivar {

class Engine;
struct ApplicationOptions;

struct ServiceClients {
  /// `onTrouble` hears why a store of the documents folder could not be used as it was.
  ServiceClients(Engine& engine, const ApplicationOptions& given, std::function<void(const std::string&)> onTrouble);

  std::shared_ptr<Parse> parse;
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<Ads> ads;
  std::shared_ptr<SocialNetwork> social;
  std::shared_ptr<GameCentre> gameCentre;
};

}  // namespace ossivar
