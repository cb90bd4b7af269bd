// A level on the grid board, "scenebuilder", over a background that slowly sinks. The first levels each open with a
// how-to-play page. This board has no intro message and no clock.
#pragma once

#include "board/board.h"
#include "scenes/bkgscrollcls.h"
#include "scenes/level_scene.h"

namespace ossivar {

class GridLevelScene : public LevelScene {
 public:
  GridLevelScene(Game& game, const SceneParameters& parameters);

  void didShow() override;
  void willHide() override;

  /// Null until play has started.
  const board::Board* board() const { return Grid.get(); }

 private:
  void start() override;
  void windDown() override;
  void quit() override;
  void onbeforemenuopen(MenuPage page) override;
  void resume() override;
  void enableBoard() override;

  bkgscrollcls background;
  Group bgDspgrp;    ///< What lies under the tiles.
  Group gridGroup;   ///< The tiles.
  Group flashGroup;  ///< What flies above the tiles and the HUD.
  const bool soundOn;
  std::unique_ptr<board::Board> Grid;
};

}  // namespace ossivar
