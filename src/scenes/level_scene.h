// One visit to a level, whichever board it is played on: the HUD, the menu and its labels, and the end of the level. A
// visit opens on the start page, builds its board on "Play", is judged and recorded once, and is left when the result
// has been shown. The scene of each board fills in how that board starts, pauses and ends.
#pragma once

#include "interface/hudcls.h"
#include "scenes/menu_scene.h"

namespace ossivar {

class LevelScene : public MenuScene {
 public:
  ~LevelScene() override;

  void didShow() override;

  const hudcls& hud() const { return *hudobj; }
  int levelNumber() const { return level; }
  const LevelRecord& record() const { return sceneparms; }
  /// The level has been judged; the verdict is the menu's `passfail`.
  bool showsResult() const { return endLevel; }

 protected:
  /// How the scene is left.
  struct Exits {
    Passage toMap, toLevelEnd, toBonus;
  };

  enum class MessageCommand { OpenMsg, CloseMsg };

  LevelScene(Game& game, const SceneParameters& parameters, const Exits& exits);

  /// Tells the backend of the visit and loads the sounds of its end.
  void announceVisit();
  void buildHudAndMenu(const Group& hudParent);
  /// Readies the HUD for a play, with the scores of the second and third star.
  void resetHud(double bonus1, double bonus2);
  /// Puts the HUD and the menu back in front of a board that has just been built.
  void raiseHudAndMenu() const;

  /// Builds the board and starts the play.
  virtual void start() = 0;
  /// Asks the board, if there is one, to play out its ending and then call `endGame`.
  virtual void windDown() = 0;
  /// The same, without waiting for the board to come to rest.
  virtual void quit() = 0;
  virtual void resume();
  virtual void enableBoard() = 0;
  virtual void onIntroClosed();
  /// Asked for by a page that ends a level within the scene.
  virtual void goToLevelEnd();

  void onbeforemenuopen(MenuPage page) override;
  void onaftermenuclosed(const std::string& label) override;
  void onaftermsgclosed(MessageOption option) override;

  virtual void showmsg(MessageCommand cmd, const std::string& msg, MessageOption option, bool autoclose);
  /// Shows the level's intro message.
  void onaftergridreset();

  // end_of_level.cpp

  /// Judges the level, records the result and shows it. Only the first call of a visit does anything.
  void endGame();
  /// Has the menu judge the goals; true for a pass.
  bool judge();
  /// Enters the score among the level's best and opens the next level, unless that lies past `lastToOpen`.
  void recordPass(int lastToOpen);
  LevelProgress& progress() { return gameSettings.scenes[level]; }

  const int level;
  LevelRecord& sceneparms;  ///< The level's record.
  const Exits exits;
  std::optional<hudcls> hudobj;  ///< The HUD, from `buildHudAndMenu` on.
  bool endLevel = false;         ///< The play has been judged.

 private:
  void recordLastPlay(bool passed);
  void leaveLevel();

  Sound passSound, failSound;
};

}  // namespace ossivar
