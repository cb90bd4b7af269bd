/*
 * Registers a factory for each scene under the name that scene changes ask for. Nothing is built
 * at registration; a scene is made when its factory is called. The factories hold a reference to
 * the game, so it must outlive their use.
 */
#include "app/scene_table.h"

#include "scenes/endGame.h"
#include "scenes/facebooksharing.h"
#include "scenes/home.h"
#include "scenes/mainScene.h"
#include "scenes/mainScene_Old.h"
#include "scenes/memChk.h"
#include "scenes/nextScene.h"
#include "scenes/scenebuilder.h"
#include "scenes/settings.h"
#include "scenes/skullCircle.h"
#include "scenes/social.h"

namespace ossivar {
namespace {

// The choice is made at compile time. A scene that can be built from the game alone gets no
// parameters, even if it also has a constructor that takes them.
template <class SceneType>
void add(Game& game, const char* name) {
  game.engine.scenes.add(name, [&game]([[maybe_unused]] const SceneParameters& parameters) {
    if constexpr (std::is_constructible_v<SceneType, Game&>)
      return std::make_unique<SceneType>(game);
    else
      return std::make_unique<SceneType>(game, parameters);
  });
}

}  // namespace

void addScenes(Game& game) {
  // Start-up asks for this name, so the two must change together.
  add<TitleScene>(game, "home");
  add<MapScene>(game, "mainScene");
  add<GridLevelScene>(game, "scenebuilder");
  add<TileMapLevelScene>(game, "scenebuilder2");
  add<LevelEndScene>(game, "nextScene");
  add<BonusScene>(game, "skullCircle");
  add<GameCompleteScene>(game, "endGame");
  add<SettingsScene>(game, "settings");

  // No control leads to these.
  add<SocialScene>(game, "social");
  add<FacebookScene>(game, "facebooksharing");
  add<OldMapScene>(game, "mainScene_Old");
  add<MemoryCheckScene>(game, "memChk");
}

}  // namespace ossivar
