// What every scene of the game stands on: the shared objects, the crypt background, and a way out that is taken only
// once. The scene manager owns a scene and builds it afresh for each visit. Positions are content units.
#pragma once

#include "engine/engine.h"
#include "engine/sound.h"
#include "scenes/game.h"
#include "shell/utility.h"

namespace ossivar {

/// How one scene gives way to the next.
struct Passage {
  SceneEffect effect;
  Duration time;
};

constexpr Passage fade(Duration time) { return {SceneEffect::Fade, time}; }

class GameScene : public Scene {
 public:
  void willShow() override { leaving = false; }
  /// Ends every particle effect.
  void willHide() override;

 protected:
  explicit GameScene(Game& game);

  /// Of all the changes that one visit asks for, only the first is made.
  void changeScene(const std::string& name, Passage passage, SceneParameters parameters = {});
  /// To the scene that plays the level or, past the last level, to the end of the game.
  void goToLevel(int number, Passage passage);

  /// A picture in the middle of the screen, enlarged where it would leave a band bare.
  Image addBackground(std::string_view file, Size size);
  Image addCrypt(Effect effect = Effect::Vignette);

  /// Silence if the player has switched sounds off.
  Sound loadSound(std::string_view file) const;
  /// The level that the parameters name; level 1 if the table has no such level.
  int levelIn(const SceneParameters& parameters) const;
  bool isAndroid() const { return engine.device.info().platformName == "Android"; }

  Game& game;
  Engine& engine;
  GameSettings& gameSettings;
  const Rect screen;   ///< All that the player sees.
  const Point centre;  ///< Its middle.

 private:
  bool leaving = false;
};

}  // namespace ossivar
