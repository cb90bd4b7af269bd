// The Facebook screen, "facebooksharing". It logs in as it is built, and offers a post to the player's feed, the
// friends dialog and the game's own page. A status box tells how the last of these went.
#pragma once

#include "scenes/menu_scene.h"
#include "services/social_network.h"

namespace ossivar {

class FacebookScene : public SideScreen {
 public:
  explicit FacebookScene(Game& game);

 private:
  void createStatusMessage(std::string_view message);
  void addButtons();
  void facebookListener(const SocialNetwork::Event& event);

  void fbshare_onRelease();             ///< Posts to the feed.
  void onAndroidShareButtonReleased();  ///< Posts through the feed dialog.
  void fbSWF_onRelease();               ///< Shares with friends.
  void fblike_onRelease();              ///< Opens the game's page.

  Text status;
  std::string fbCommand;  ///< The request under way, if any.
};

}  // namespace ossivar
