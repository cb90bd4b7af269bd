// A developer's scene for watching memory, "memChk". It builds a tile-map board on every "Play" and keeps it out of
// sight, and its level ends within the scene, so that "Retry" can build the next one. Nothing in the game leads here.
#pragma once

#include "scenes/scenebuilder2.h"

namespace ossivar {

class MemoryCheckScene : public TileMapScene {
 public:
  MemoryCheckScene(Game& game, const SceneParameters& parameters);
  ~MemoryCheckScene() override;

  void didShow() override;

 private:
  void start() override;
  /// Judges the play at once and keeps the least of its result.
  void quit() override;
  void resume() override { hudobj->resumeTime(); }
  void goToLevelEnd() override;
  void onaftermsgclosed(MessageOption option) override;
};

}  // namespace ossivar
