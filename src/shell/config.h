// What is fixed before the game starts: how the content area follows the screen, and the settings of this build.
#pragma once

#include <string>

#include "engine/engine.h"

namespace ossivar {

/// The display configuration for a screen of that many device pixels. The content area is 800 by 1200 at a shape of
/// 2:3; a taller screen makes it higher, a wider one wider.
Screen screenFor(Size pixels);

/// Identifiers, keys and addresses that come with a build. Each is a CMake option; see src/shell/CMakeLists.txt.
struct BuildSettings {
  struct AdUnits {
    std::string banner = {}, interstitial = {};
  };

  /// What this program was built with.
  static BuildSettings configured();

  std::string backendAddress = {};  ///< Without it, its application id and its key, the backend is embedded.
  std::string backendApplicationId = {}, backendRestKey = {};

  std::string analyticsAddress = "https://api.gameanalytics.com";
  std::string analyticsGameKey = {}, analyticsSecretKey = {};  ///< Without both, nothing is sent.
  std::string analyticsBuildName = "1.0";

  std::string reportRecipient = {};  ///< The e-mail address for error reports.
  AdUnits androidAds = {}, otherAds = {};

  std::string webPage = {};         ///< The game's web site: the link that players share.
  std::string pictureAddress = {};  ///< A small picture for the feed post.
  std::string fbAppID = {};         ///< The game's Facebook application id.
  std::string fbPageDeepLink = {};  ///< Opens the game's Facebook page in the network's own app.
  std::string fbPageAddress = {};   ///< The same page on the web.
};

}  // namespace ossivar
