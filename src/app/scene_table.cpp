#include "app/scene_table.h"

#include "engine/engine.h"
#include "scenes/game.h"

namespace ossivar {

void addScenes(Game& game) {
  game.engine.scenes.add("home", [&game](const SceneParameters&) { return std::make_unique<Scene>(game.engine); });
}

}  // namespace ossivar
