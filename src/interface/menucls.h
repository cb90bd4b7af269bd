// The swipe menu: a pane of glass that waits below the screen and slides up over it. It has no buttons. Each of the
// four directions carries a label, and a swipe towards one closes the menu and hands that label to the scene, which
// owns the menu and decides what the label means. The menu also carries a level's start and end pages, the message
// box and the how-to-play pages, and judges the level's goals. Its positions count from the middle of the glass.
//
//   menu.setCallback(&menucls::aftermnuclosed, [this](const std::string& label) { ... });
//   menu.open(MenuPage::Begin);
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/scope.h"
#include "levels/scenemaps.h"

namespace ossivar {

class Ads;
class ArrowCross;
class BoardFace;
class EndPage;
class hudcls;
class MessageBox;
class Parse;
class Sheets;
class StartPage;
class Utility;

/// The shared objects that a menu uses. All must outlive it.
struct MenuContext {
  Engine& engine;
  Sheets& sheets;
  Utility& utility;
  const scenemaps& levels;
  Parse& parse;
  Ads& ads;
};

/// What each swipe offers; towards an empty label a swipe does nothing.
struct MenuLabels {
  std::string top = {}, right = {}, bottom = {}, left = {};
};

enum class MenuPage {
  Open,  ///< Whatever labels the menu has, and no page.
  Pause,
  Begin,     ///< A level's start page.
  EndLevel,  ///< The end page, filled from the level's saved result.
  TimeExpired,
  NoMoves,
  NoAvailableMoves,
  PuzzleComplete,
  Message,
};

enum class MenuStatus { Closed, Opening, Open };

enum class Verdict { Pass, Fail };

/// Chooses the figure of a message, and comes back to the scene when the message has gone.
enum class MessageOption {
  Hero = 0,
  Reaper = 1,
  EndLevel = 2,  ///< No figure; a level scene then winds its board down.
  Result = 3,    ///< No figure; "PASS" or "FAIL".
  HeroAndPlate = 4,
  Intro = 5,  ///< No figure; a level's intro, or the close of the story.
};

class menucls {
 public:
  /// Builds a closed menu in the scene's group. `hudobj`, if any, must last until `destroy`.
  menucls(const MenuContext& context, const Group& dspgrp, const MenuLabels& labels = {}, hudcls* hudobj = nullptr);
  ~menucls();
  menucls(const menucls&) = delete;
  menucls& operator=(const menucls&) = delete;

  /// Hides the HUD and, if the menu is closed, opens it as soon as it is parked. Only `EndLevel` reads the level
  /// number.
  void open(MenuPage page, int sceneIndex = 0);
  /// Closes an open menu in place, as a swipe down does.
  void close(const std::string& label);
  /// These throw an open menu off the screen and then close it.
  void swiperight(const std::string& label);
  void swipeleft(const std::string& label);
  /// On a menu that is not open, opens the page that the label names.
  void swipeup(const std::string& label);

  /// Draws the eye to the handle.
  void showMnuBars();
  /// The handle stays, for it is the only way to the pause page.
  void hideMnuBars() {}

  /// `event` is one of the callback members below.
  template <class Function>
  void setCallback(Function menucls::*event, std::type_identity_t<Function> callback) {
    this->*event = std::move(callback);
  }
  /// Stops all that is under way and removes the menu, its message box and any how-to-play page.
  void destroy();

  // Pages

  /// Tells both pages about the level. With no lives the start page does not offer "Play".
  void setstartparms(const std::string& gtitle, std::chrono::seconds gtime, int gmoves, int gscore, int glives,
                     const Goals& levelGoals, int levelNumber);
  /// Fills the end page from the level table and the level's saved result.
  void setEndParms(int sceneIndex);
  void setCurrentScore(int score);
  void setTopScore(int score);
  void setTotalSkulls(int count);

  // Overlays

  /// With `autoClose` the box leaves two seconds after it has arrived; without, on a swipe to the right.
  void showmessage(const std::string& msg, MessageOption option = MessageOption::Hero, bool autoClose = false);
  void hidemessage();
  /// A message is up, and has not been sent on its way.
  bool showsMessage() const;
  /// Shows instruction page 1 to 5 above every scene. The board takes no touches until it has been dismissed.
  void showhowtoplay(int idx);

  /// Judges the goals against `hud` and `grid`, writes each goal's `pass`, and leaves the verdict in `passfail`. Adds
  /// the score to the player's total of skulls, which the caller saves.
  void updateGameStats(int finalScore, Goals& levelGoals);

  std::function<void(MenuPage)> beforemnuopen;
  Callback aftermnuopen;
  Callback beforemnuclosed;  ///< Comes twice for a menu that is thrown off: as it starts, and when it is gone.
  std::function<void(const std::string& label)> aftermnuclosed;
  std::function<void(MessageOption)> aftermsgclosed;

  Group dspgrp;                                   ///< The scene's group.
  Group mnugroup;                                 ///< The glass and all that moves with it.
  Group howtoplay;                                ///< The how-to-play page, while one is up. It lies above the scene.
  Image gls;                                      ///< The glass, which reads the swipes.
  Image openarrow;                                ///< The handle.
  Node handlePlate;                               ///< Laid under the handle by a scene. It swells with the pulse.
  Text toptext, righttext, bottomtext, lefttext;  ///< The labels. A top label "Pause" makes the handle open that page.

  hudcls* hud;                ///< The level's HUD, if any.
  BoardFace* grid = nullptr;  ///< The level's board. The scene sets it, and keeps the board until `destroy`.

  MenuStatus status = MenuStatus::Closed;  ///< Closed as soon as the menu starts back to its parking place.
  std::string action;                      ///< The open page's name or the chosen label; "closed" after a close.
  std::optional<Verdict> passfail;         ///< Of the last `updateGameStats`.
  bool inswipe = false;                    ///< The menu is opening or being thrown off.
  bool destroyed = false;
  MessageOption msgoption = MessageOption::Hero;  ///< Of the message on show.

  int sceneindex = 0;  ///< The level's number.
  Goals goals;
  std::chrono::seconds gametime{};                      ///< The level's time limit.
  int gamemoves = 0, gamepassscore = 0, gamelives = 0;  ///< Its moves, its target score, and the player's lives.
  int currentScore = 0, topScore = 0, totalSkulls = 0;  ///< As last shown on their lines.

 private:
  void buildGlass();
  void buildHandle();
  void buildScoreLines();
  void buildDebugLines();
  void buildCross(const MenuLabels& labels);
  void setLabels(const MenuLabels& labels) const;

  void onGlassTouch(const Touch& touch);
  void choose(Direction direction);
  bool onHandleTap();

  void setUpPage(MenuPage page, int sceneIndex);
  void setUpStartPage();
  void hidePages() const;
  void finishOpening(MenuPage page);
  void revealStatus(MenuPage page);
  void refreshDebugLines() const;

  /// Open, and not already on its way out.
  bool takesChoice() const { return status == MenuStatus::Open && !leaving && !destroyed; }
  /// An empty `newTopLabel` keeps the one it has.
  void beginFlyOut(const std::string& label, std::string_view newTopLabel = {});
  void flyOut(Point flight, const std::string& label);
  void shrink(Callback then);
  void markClosed(const std::string& label);
  void putAway(const std::string& label);

  MenuContext context;
  Scope scope;
  SpriteSet art;  ///< Hands and figures.
  Shape shade;    ///< Under the glass, which alone lets too much of a board through for the labels to be read.
  double closey;  ///< The y of `mnugroup` while it is parked.

  std::unique_ptr<ArrowCross> cross;
  std::unique_ptr<StartPage> startPage;
  std::unique_ptr<EndPage> endPage;
  std::unique_ptr<MessageBox> messageBox;
  Text scoreLine, bestScoreLine, totalLine, memoryLine, textureLine;

  Swipe swipe;
  Task handlePulse, platePulse;
  bool leaving = false;  ///< From the choice of a label until the menu is parked again.
  Callback waitingOpen;  ///< An `open` that came while the menu was sliding back.
};

/// The page's name, as `action` holds it.
std::string_view nameOf(MenuPage page);
/// The page of that name; for any other name, `Open`.
MenuPage pageNamed(std::string_view name);

}  // namespace ossivar
