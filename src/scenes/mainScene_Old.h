// The game's first map, "mainScene_Old", which nothing leads to any more: the logo, a slider of levels and Ossivar's
// face among skulls. It keeps a small record of its own. It was laid out for a small phone, so all but its background
// and menu lies on a page that is enlarged to fit, with its origin in the middle of the screen.
//
// It dates from the older scene interface. That one's create phase is the constructor here, and its other phases had
// nothing to do. Loading the screen had that interface purge every hidden scene at each change, for the rest of the
// game, and so does its first visit here.
#pragma once

#include "scenes/menu_scene.h"
#include "scenes/slidercls.h"

namespace ossivar {

class OldMapScene : public MenuScene {
 public:
  explicit OldMapScene(Game& game);

  const Image& logoImage() const { return logo; }

 private:
  /// Reads the record, and answers whether this is the first visit.
  bool takeWelcome();
  void addBottomGroup();
  void addFacebookButton();
  void narrowLogoBesideHandle() const;
  void playWelcome();
  void dropLogo(Callback onLanding = {});
  void slideInPlayText();
  void bounce(const Node& node, double height = 20);
  void pulse(const Node& node, double change);

  void onbeforemenuopen(MenuPage) override { bottomGroup->alpha = 0; }
  void onaftermenuclosed(const std::string& label) override;
  void pickSlide(int slide);
  /// Tears the screen down and changes scene, unless the game has no scene of that name.
  void leaveFor(const std::string& name, Passage passage, SceneParameters parameters = {});

  std::vector<int> slides;  ///< The level of each slide.
  Image background, logo;
  Group page, bottomGroup;
  double pageBottom = 0;  ///< The screen's bottom edge, on the page.
  Text playText;
  std::optional<slidercls> slider;
};

}  // namespace ossivar
