/*
 * Stacks share buttons in a column, one on Android and four elsewhere. Each button passes its
 * service's name to one shared handler. The handler asks the device whether it can share there,
 * then either shows an alert and stops, or shares the game's web page and prints the outcome.
 */
#include "scenes/social.h"

#include <fmt/core.h>

#include "engine/widgets/button.h"
#include "shell/config.h"

namespace ossivar {
namespace {

struct ShareButton {
  const char* label;
  const char* service;
  // An entry that gives no size, as the Android one does, gets the default of `ButtonOptions`.
  double fontSize = ButtonOptions{}.fontSize;
};

std::vector<ShareButton> buttonsFor(bool android) {
  if (android) return {{"Show Share Popup", "share"}};
  constexpr double serviceFont = 48;
  return {{"Share On Facebook", "facebook", serviceFont},
          {"Share On Twitter", "twitter", serviceFont},
          {"Share On SinaWeibo", "sinaWeibo", serviceFont},
          {"Share On TencentWeibo", "tencentWeibo", serviceFont}};
}

}  // namespace

SocialScene::SocialScene(Game& game) : SideScreen(game) {
  constexpr Size buttonSize{740, 110};  // wide enough for the longest label
  addHeading(view, "Social Sharing");
  double y = centre.y - 220;
  for (const ShareButton& button : buttonsFor(isAndroid())) {
    // Copies the entry, since the list it comes from is gone by the time a button is released.
    const auto share = [this, button] { onShareButtonReleased(button.service); };
    addButton(engine, scope, view,
              {button.label, buttonSize, button.fontSize, "images/sharebtn.png", "images/sharebtnover.png", share})
        .at(centre.x, y);
    y += buttonSize.height;  // each stands directly below the one before
  }
  finish();
}

void SocialScene::onShareButtonReleased(const std::string& service) {
  Device& device = engine.device;
  if (!device.canShare(service)) {
    engine.alerts.show({fmt::format("Cannot send {} message.", service),
                        fmt::format("Please setup your {} account or check your network connection (on android this "
                                    "means that the package/app (ie Twitter) is not installed on the device)",
                                    service),
                        {"OK"}});
    return;
  }
  // The callback holds the device and not the scene, so the outcome may come after the scene has
  // gone.
  device.share(service, game.build.webPage, [&device](const ShareOutcome& outcome) {
    device.print(fmt::format("name: {}, type: {}, action: {}, limitReached: {}", outcome.name, outcome.type,
                             outcome.action, outcome.limitReached));
  });
}

}  // namespace ossivar
