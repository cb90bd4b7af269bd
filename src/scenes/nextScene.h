// The scene between two levels, "nextScene". It shows the end page of the level just played and leads to the next
// level, the same one again, or the map. An advertisement comes before every level that is started from here.
#pragma once

#include "scenes/menu_scene.h"

namespace ossivar {

class LevelEndScene : public MenuScene {
 public:
  LevelEndScene(Game& game, const SceneParameters& parameters);

  void didShow() override { mnuobj->open(MenuPage::EndLevel, level); }

 private:
  void onaftermenuclosed(const std::string& label) override;
  void advertiseAndPlay(int number);

  const int level;  ///< The one just played.
};

}  // namespace ossivar
