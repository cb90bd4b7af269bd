/*
 * Shows the two settings as rows on a scrolling page and writes a change straight into the
 * settings record. Each `Switch` holds a reference to its setting, so `flip` needs no copying back
 * before it saves. The thumb is then moved by `slideToItsSide`, which also plays the opening
 * slide.
 */
#include "scenes/settings.h"

#include "graphics/sheets.h"
#include "interface/theme.h"

namespace ossivar {
namespace {

constexpr double travel = 100;  // from the middle of the screen to either side

}  // namespace

SettingsScene::SettingsScene(Game& game) : SideScreen(game), page(engine, view, screen, 2000) {
  addHeading(page.content, "Game Settings");
  addRow(vibration, "Vibrate", centre.y - 240);
  addRow(sounds, "Sounds", centre.y - 60);
  yieldToMenu(page);
  finish();
}

void SettingsScene::addRow(Switch& control, std::string_view label, double y) {
  const Group row = page.content.addGroup().at(centre.x, y);
  row.addImage("images/settingsrow.png", {790, 170});
  row.addText(label, theme::text(58, theme::bone, 190)).anchored(0, 0.5).at(-350, 0);
  control.thumb = row.addSprite(game.sheets.spriteSet("sprites.ossivar1"), "thumbsup");

  // Taps are accepted after the first slide arrives, about 1.5 seconds in. `flip` passes no such
  // callback, so the listener is not added twice.
  const auto takeTaps = [this, &control] {
    scope.onTap(control.thumb, [this, &control](const Touch&) { return flip(control), true; });
  };
  scope.after(1000ms, [this, &control, takeTaps] { slideToItsSide(control, takeTaps); });
}

void SettingsScene::flip(Switch& control) {
  control.setting = !control.setting;
  if (&control == &vibration) engine.device.vibrate();
  game.utility.saveSettings();
  slideToItsSide(control);
}

void SettingsScene::slideToItsSide(Switch& control, Callback onArrival) {
  control.thumb.play(control.setting ? "thumbsup" : "thumbsdown");
  // A second tap may come during the 500 ms slide. Cancelling it first keeps two animations from
  // pulling the thumb to opposite sides.
  control.slide.cancel();
  control.slide = scope.animate(control.thumb, {.x = control.setting ? travel : -travel}, 500ms, std::move(onArrival));
}

}  // namespace ossivar
