// A level on the tile-map board, "scenebuilder2". The board drops in on "Play"; the level's intro follows, and play and
// the clock begin when the player has swiped it away. `TileMapScene` is the part that the memory check shares.
#pragma once

#include "scenes/level_scene.h"

namespace ossivar {

namespace tilemap {
class tilemapimagecls;
}

class TileMapScene : public LevelScene {
 public:
  ~TileMapScene() override;

  /// Null until play has started.
  const tilemap::tilemapimagecls* board() const { return gridobj.get(); }

 protected:
  TileMapScene(Game& game, const SceneParameters& parameters, const Exits& exits);

  /// Resets the HUD and builds a board, out of sight, in place of any earlier one. `origin` counts from the middle of
  /// the screen.
  void buildBoard(Point origin, Size cell);

  void windDown() override;
  void enableBoard() override;
  void onbeforemenuopen(MenuPage page) override;

  Group flashGroup;                                   ///< For the board's effects.
  std::unique_ptr<tilemap::tilemapimagecls> gridobj;  ///< The board.
};

class TileMapLevelScene : public TileMapScene {
 public:
  TileMapLevelScene(Game& game, const SceneParameters& parameters);

  void didShow() override;
  void willHide() override;

 private:
  void start() override;
  void quit() override;
  void resume() override;
  void onIntroClosed() override;
  void showmsg(MessageCommand cmd, const std::string& msg, MessageOption option, bool autoclose) override;
  bool onSystemEvent(SystemEvent event);

  Task systemListener;
  bool introClosed = false;
};

}  // namespace ossivar
