/*
 * Picks a client for each service: the one handed in, or one made to suit the build settings. Both
 * kinds are held as shared pointers, so the rest of the game need not know which it has.
 */
#include "app/service_clients.h"

#include "app/application.h"
#include "services/embedded_parse.h"
#include "services/rest_analytics.h"
#include "services/rest_parse.h"
#include "services/unavailable.h"

namespace ossivar {
namespace {

// The empty deleter leaves the client to its real owner.
template <class Service>
std::shared_ptr<Service> borrowed(Service* client) {
  return {client, [](Service*) {}};
}

std::shared_ptr<Parse> makeBackend(Engine& engine, const BuildSettings& build,
                                   std::function<void(const std::string&)> onTrouble) {
  // One missing value is enough to choose the embedded backend: an address and an id without a key
  // still lead to the file in the documents folder.
  if (build.backendAddress.empty() || build.backendApplicationId.empty() || build.backendRestKey.empty())
    return std::make_shared<EmbeddedParse>(engine.loop, engine.documents / "backend.db", std::move(onTrouble));
  return std::make_shared<RestParse>(engine.loop, build.backendAddress);
}

std::shared_ptr<Analytics> makeAnalytics(Engine& engine, const BuildSettings& build,
                                         std::function<void(const std::string&)> onTrouble) {
  // Only the two keys decide; the address is not looked at.
  if (build.analyticsGameKey.empty() || build.analyticsSecretKey.empty())
    return std::make_shared<UnavailableAnalytics>();
  return std::make_shared<RestAnalytics>(engine, build.analyticsAddress, HttpClient::usualTimeout,
                                         std::move(onTrouble));
}

}  // namespace

// A default is built only when no client was given, so a borrowed backend leaves `backend.db`
// unopened. `onTrouble` may be called before this constructor returns, so what it uses must be
// ready by then.
ServiceClients::ServiceClients(Engine& engine, const ApplicationOptions& given,
                               std::function<void(const std::string&)> onTrouble)
    : parse(given.parse ? borrowed(given.parse) : makeBackend(engine, given.build, onTrouble)),
      analytics(given.analytics ? borrowed(given.analytics) : makeAnalytics(engine, given.build, onTrouble)),
      ads(given.ads ? borrowed(given.ads) : std::make_shared<UnavailableAds>(engine.loop)),
      social(given.social ? borrowed(given.social) : std::make_shared<UnavailableSocialNetwork>(engine.loop)),
      gameCentre(given.gameCentre ? borrowed(given.gameCentre) : std::make_shared<UnavailableGameCentre>(engine.loop)) {
}

}  // namespace ossivar
