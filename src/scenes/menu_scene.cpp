/*
 * Gives scenes their menu and the routes that start from it. `buildMenu` creates the menu and ties
 * its events to virtual handlers, so a derived scene reacts by overriding them. `SideScreen`
 * splits its set-up around the derived constructor: the background comes first, and `finish` adds
 * the menu after the controls.
 */
#include "scenes/menu_scene.h"

#include "engine/widgets/scroll_view.h"
#include "interface/theme.h"

namespace ossivar {

void MenuScene::buildMenu(const MenuLabels& labels, hudcls* hudobj) {
  const MenuContext context{engine, game.sheets, game.utility, game.scenemaps, game.parse, game.ads};
  mnuobj.emplace(context, view, labels, hudobj);
  mnuobj->setCallback(&menucls::beforemnuopen, [this](MenuPage page) { onbeforemenuopen(page); });
  mnuobj->setCallback(&menucls::aftermnuclosed, [this](const std::string& label) { onaftermenuclosed(label); });
  mnuobj->setCallback(&menucls::aftermsgclosed, [this](MessageOption option) { onaftermsgclosed(option); });
  // The menu has to lie above what the scene has drawn, which is why controls are added before
  // this call.
  mnuobj->mnugroup.toFront();
}

void MenuScene::goToMap(Passage passage, const std::string& key) {
  changeScene("mainScene", passage, {{key, gameSettings.slideIndex}, {"slideaction", "snap"}});
}

void MenuScene::yieldToMenu(ScrollView& scrollView) {
  // The answer tells the scroll view whether the touch has been taken. With the menu open, focus
  // moves to `gls` as well, so that the menu can follow the rest of the gesture.
  scrollView.listener = [this](const Touch&) {
    const bool open = mnuobj->status == MenuStatus::Open;
    if (open) engine.input.setFocus(mnuobj->gls);
    return open;
  };
}

SideScreen::SideScreen(Game& game) : MenuScene(game) { addCrypt(); }

void SideScreen::addHeading(const Group& parent, std::string_view heading) const {
  const double aboveTheHandle = 0.07 * screen.height();
  parent.addText(heading, theme::title(78, 720)).at(centre.x, aboveTheHandle);
}

void SideScreen::finish() {
  buildMenu({.bottom = "Hide", .left = "Map"});
  scope.after(1000ms, [this] { mnuobj->showMnuBars(); });
}

void SideScreen::onaftermenuclosed(const std::string& label) {
  if (label == "Map") goToMap(fade(1000ms), "slideIndex");
}

void SideScreen::willHide() {
  MenuScene::willHide();
  game.utility.saveSettings();
}

}  // namespace ossivar
