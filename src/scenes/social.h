// The sharing screen, "social": buttons that hand the game's web page to the device's share popup. Android has one
// chooser for all services; elsewhere each service has its button.
#pragma once

#include "scenes/menu_scene.h"

namespace ossivar {

class SocialScene : public SideScreen {
 public:
  explicit SocialScene(Game& game);

 private:
  void onShareButtonReleased(const std::string& service);
};

}  // namespace ossivar
