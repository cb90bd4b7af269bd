// A scene with a swipe menu and a way back to the map, which is every scene but the title. `SideScreen` is the plainest
// of them: a heading, a few controls, and a menu that only hides itself or leads to the map.
#pragma once

#include "interface/menucls.h"
#include "scenes/game_scene.h"

namespace ossivar {

class ScrollView;

class MenuScene : public GameScene {
 public:
  const menucls& menu() const { return *mnuobj; }

 protected:
  using GameScene::GameScene;

  /// Builds the menu in front of what the view holds so far. It reports to the three handlers below.
  void buildMenu(const MenuLabels& labels, hudcls* hudobj = nullptr);
  virtual void onbeforemenuopen(MenuPage) {}
  virtual void onaftermenuclosed(const std::string& label) = 0;
  virtual void onaftermsgclosed(MessageOption) {}

  /// `key` is the parameter that carries the player's current level.
  void goToMap(Passage passage, const std::string& key = "sceneIndex");
  /// While the menu is open, the touches that reach the scroll view go to the menu.
  void yieldToMenu(ScrollView& scrollView);

  std::optional<menucls> mnuobj;  ///< The menu, from `buildMenu` on.
};

class SideScreen : public MenuScene {
 public:
  /// Saves the settings record.
  void willHide() override;

 protected:
  /// Lays the background; the screen adds its controls and then calls `finish`.
  explicit SideScreen(Game& game);

  void addHeading(const Group& parent, std::string_view heading) const;
  /// Adds the menu, whose handle catches the eye a moment later.
  void finish();

 private:
  void onaftermenuclosed(const std::string& label) override;
};

}  // namespace ossivar
