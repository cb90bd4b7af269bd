// The scene after the last level, "endGame": a word of thanks, and then the way to the map. Unlike the other scenes it
// is kept between visits.
#pragma once

#include "scenes/menu_scene.h"

namespace ossivar {

class GameCompleteScene : public MenuScene {
 public:
  explicit GameCompleteScene(Game& game);

  void didShow() override;
  bool isKept() const override { return true; }

 private:
  void onaftermsgclosed(MessageOption) override { mnuobj->open(MenuPage::Open); }
  void onaftermenuclosed(const std::string& label) override;
};

}  // namespace ossivar
