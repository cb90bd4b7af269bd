// The shared objects of one running game, which outlive every scene. Only scenes see them all: a scene hands the HUD,
// the menu and its board just the few that each of them uses.
#pragma once

#include <string>

namespace ossivar {

class Ads;
class Analytics;
class Engine;
class GameCentre;
class Log;
class Parse;
class ParticleSystem;
class Sheets;
class SocialNetwork;
class Utility;
class particleCLS;
struct BuildSettings;
struct ScreenMetrics;
struct scenemaps;

struct Game {
  Engine& engine;
  const BuildSettings& build;
  Utility& utility;
  const ScreenMetrics& metrics;
  Log& log;

  Parse& parse;  ///< The backend.
  Analytics& analytics;
  Ads& ads;
  SocialNetwork& social;
  GameCentre& gameCentre;

  ParticleSystem& Particles;
  particleCLS& P;  ///< The effect catalogue.
  Sheets& sheets;
  ossivar::scenemaps& scenemaps;  ///< The level table.

  std::string interstitialAppID = {};  ///< The interstitial advertisement's unit on this platform.
};

}  // namespace ossivar
