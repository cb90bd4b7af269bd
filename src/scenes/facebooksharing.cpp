/*
 * Builds the Facebook screen and reports in its status box what the network answers. The login
 * starts last, once the box and buttons exist, and its events all arrive in `facebookListener`.
 * There a dialog's result speaks for itself, while a plain reply counts as a share only if
 * `fbCommand` marks a feed post.
 */
#include "scenes/facebooksharing.h"

#include <nlohmann/json.hpp>

#include "engine/widgets/button.h"
#include "shell/config.h"

namespace ossivar {
namespace {

constexpr const char* postPhoto = "POST_PHOTO";

SocialNetwork::Parameters feedPost(const BuildSettings& build) {
  const nlohmann::json learnMore = {{"name", "Learn More"}, {"link", build.webPage}};
  // The actions travel as JSON text within a flat list of parameters, hence the `dump`.
  return {{"name", "Ossivar Quendry, A Skull Lovers Match Game"},
          {"link", build.webPage},
          {"caption", "Available Now on Google Play"},
          {"description",
           "Twelve crystal skulls have been lost for thousands of years. Who knows what power they may reveal when "
           "they come together?"},
          {"picture", build.pictureAddress},
          {"actions", nlohmann::json::array({learnMore}).dump()}};
}

}  // namespace

FacebookScene::FacebookScene(Game& game) : SideScreen(game) {
  createStatusMessage("   Not connected  ");
  addHeading(view, "Facebook Sharing");
  addButtons();
  finish();
  game.social.login(game.build.fbAppID,
                    scope.guard([this](const SocialNetwork::Event& event) { facebookListener(event); }), {});
}

void FacebookScene::createStatusMessage(std::string_view message) {
  constexpr double padding = 10;
  const Group box = view.addGroup().at(centre);
  status = box.addText(message, {.size = 38, .typeface = Typeface::SystemBold});
  // The box is measured from the first message and keeps that size when the text changes. It is
  // added after the text, whose size it needs, and so has to be sent behind it.
  box.addRect({status.width() + 2 * padding, status.height() + 2 * padding}, 10)
      .colored({0.22, 0.22, 0.22, 0.75})
      .toBack();
}

void FacebookScene::addButtons() {
  double y = centre.y + 20;
  const auto add = [&](const char* label, void (FacebookScene::*action)()) {
    // `this` and `action` are captured by copy, since the button calls this long after
    // `addButtons` has returned.
    const auto act = [this, action] { (this->*action)(); };
    // Raised before each button is placed, so the three stand 140, 260 and 380 units below the
    // centre.
    y += 120;
    addButton(engine, scope, view, {label, {500, 100}, 38, "images/fbButton184.png", "images/fbButtonOver184.png", act})
        .at(centre.x, y);
  };
  add("Share On Facebook",
      isAndroid() ? &FacebookScene::onAndroidShareButtonReleased : &FacebookScene::fbshare_onRelease);
  add("Share With Friends", &FacebookScene::fbSWF_onRelease);
  add("Like On Facebook", &FacebookScene::fblike_onRelease);
}

void FacebookScene::facebookListener(const SocialNetwork::Event& event) {
  using Type = SocialNetwork::Event::Type;
  // Session events come first, so their phase is shown even if they carry an error. A dialog that
  // the player closes unfinished counts as a failure.
  if (event.type == Type::Session)
    status.setText("Status: " + event.phase);
  else if (event.isError || (event.type == Type::Dialog && !event.didComplete))
    status.setText("Post failed");
  else if (event.type == Type::Dialog || fbCommand == postPhoto)
    status.setText("Thanks For Sharing");
}

void FacebookScene::fbshare_onRelease() {
  // Set before the request goes out, so that the reply finds it.
  fbCommand = postPhoto;
  status.setText("Status: Posting...");
  game.social.request("me/feed", "POST", feedPost(game.build));
}

void FacebookScene::onAndroidShareButtonReleased() {
  status.setText("Status: Posting...");
  game.social.showDialog(SocialNetwork::Dialog::Feed, {{"link", game.build.webPage}});
}

void FacebookScene::fbSWF_onRelease() { game.social.showDialog(SocialNetwork::Dialog::Friends, {}); }

void FacebookScene::fblike_onRelease() {
  // The web address is tried only if the deep link could not be opened.
  if (!engine.device.openURL(game.build.fbPageDeepLink)) engine.device.openURL(game.build.fbPageAddress);
}

}  // namespace ossivar
