// The settings screen, "settings". Each setting is a thumb that points up and stands to the right when it is on. A tap
// flips the setting and saves it at once.
#pragma once

#include "engine/widgets/scroll_view.h"
#include "scenes/menu_scene.h"

namespace ossivar {

class SettingsScene : public SideScreen {
 public:
  explicit SettingsScene(Game& game);

  const Sprite& vibrateThumb() const { return vibration.thumb; }
  const Sprite& soundThumb() const { return sounds.thumb; }

 private:
  struct Switch {
    bool& setting;
    Sprite thumb = {};
    Task slide = {};
  };

  void addRow(Switch& control, std::string_view label, double y);
  void flip(Switch& control);
  void slideToItsSide(Switch& control, Callback onArrival = {});

  ScrollView page;
  Switch vibration{gameSettings.vibrateOn}, sounds{gameSettings.soundOn};
};

}  // namespace ossivar
