// The head-up display of a level: the score dial with its multiplier and stars, the moves, the title, a message line
// and the countdown bar. The level scene owns it and lends it to its board and its menu. Scoring is on only while it
// is shown. Positions are content units from the top-left corner of the content area.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scope.h"

namespace ossivar {

class Sheets;
class Utility;

enum class HudEvent {
  EndTime,  ///< The clock ran out.
  NoMoves,  ///< Raised by every `subtractmoves` that leaves none.
  Bonus1,   ///< The first star was earned.
  Bonus2,
  Bonus3,
};

enum class ScoreStatus { None, Pass };

class hudcls {
 public:
  /// Builds the HUD in `parent`, transparent but with scoring on.
  hudcls(Engine& engine, Sheets& sheets, const Utility& utility, const Group& parent);
  ~hudcls() { destroy(); }
  hudcls(const hudcls&) = delete;
  hudcls& operator=(const hudcls&) = delete;

  /// Readies it for one play of a level. A `clockTime` of zero keeps the time limit it has.
  void reset(std::chrono::seconds clockTime, int moves, double targetscore, double bonus1, double bonus2,
             std::string_view title);
  /// Turns scoring on and fades in.
  void show();
  /// Turns scoring off and fades out.
  void hide();
  void setCallback(HudEvent event, Callback callback);
  /// Stops all that is under way and removes every element. The numbers can still be read.
  void destroy();

  // Score

  /// Scores one tile at the multiplier's value and answers those points, or 0 while scoring is off.
  int addscore();
  int getscore() const { return score; }
  /// Empties the progress ring whatever the value, and leaves the stars as they are.
  void setScore(int value);
  /// Takes the multiplier back to 1.
  void resetbezel();
  /// Turns the bezel by one scoring; every ninth brings the next mark into the slot.
  void rotatescorebezel();
  void incrementbezelindex();

  // Moves

  void subtractmoves(int count);
  void addmoves(int count);
  void setMoves(int count);
  int getmoves() const { return moves; }

  // Clock. Without a time limit it never runs.

  void startTime();
  void pauseTime();
  void resumeTime();
  /// Gives that time back to the player, two seconds a tick.
  void setrewindtime(std::chrono::seconds time);

  // Smaller displays

  /// The line is emptied five seconds later, whatever it shows by then.
  void showmsg(std::string_view text);
  void hidemsg();
  void setTitle(std::string_view title);
  /// The glass badge shows while the count is not 0.
  void updateGlsCnt(int count);
  void setlives(int count = 0);
  /// Lives are not shown in a level, so losing or gaining one changes nothing here.
  void lostlife() {}
  void addlife() {}

  // Readouts that show in debug mode only

  void updateDQ(int count);  ///< Tiles in the destroy queue.
  void updateCT(int count);  ///< Cascade pulls under way.
  void updateBT(int count);  ///< Tiles still chained.
  void updateHS(int count);  ///< Skulls still hanging.
  void checkmem();

  Group dspgrp;  ///< Holds every element.

  int moves = 0;                                ///< Moves left.
  int score = 0;                                ///< Points so far.
  double targetscore = 0;                       ///< The score that passes, and earns the first star.
  double bonus1 = 0, bonus2 = 0;                ///< The scores of the second and third star.
  int bonusperiod = 0;                          ///< Stars earned, 0 to 3.
  ScoreStatus scorestatus = ScoreStatus::None;  ///< Whether the score has reached the target.
  bool canScore = true;                         ///< Scoring is on.
  int pointvalue = 0;                           ///< The multiplier: what the next tile is worth.
  int livescnt = 0;                             ///< Lives, as last given.
  std::chrono::seconds maxtime{};               ///< The time limit; zero is none.
  bool timerunning = false;                     ///< The clock has been started and has not run out.
  Callback noMovescallback;                     ///< May be empty. The grid board calls it when no swap is left.

 private:
  /// One number on the bezel.
  struct Mark {
    enum class Look { Hidden, Coming, Current };
    void setLook(Look look) const;

    int value;
    Shape scorebezelhighlight;  ///< The disc under the current mark.
    Text scorebezelpointsTxt;   ///< Its number, which turns against the bezel to stay upright.
  };

  void buildPlates(const SpriteSet& art);
  void buildBezel(const SpriteSet& art);
  void buildTimeBar();
  void buildDial(const SpriteSet& art);
  void buildLives();
  void buildMoves(const SpriteSet& art);
  void buildNotices(const SpriteSet& boardArt);
  void buildDebugReadouts();

  void drawProgress();
  void awardStar();
  void selectMark(int index);
  void catchUpBezel();
  void turnBezel(Duration time);

  std::chrono::seconds wallClock() const;
  /// One tick of the clock.
  void timer();
  /// Answers the time used, pauses included. It lags the calendar by one tick.
  std::chrono::seconds advanceMark();
  void showTimeUsed(double fraction);
  void barblink();

  Engine& engine;
  const Utility& utility;
  Scope scope;

  Callback listener;                       ///< For the end of the time.
  std::array<Callback, 3> bonuscallbacks;  ///< For each star.

  Group scorebezelgrp;                 ///< The bezel and its marks, which turn as one.
  std::vector<Mark> scorebezelpoints;  ///< The marks, in the order they come round.
  int scorebezelindex = 1;             ///< The current mark, from 1.
  double scorebezelrotation = 0;       ///< Degrees that the bezel is to turn to.
  Task isbezelrotating;                ///< The turn under way.
  Shape pointscircle;                  ///< The slot that the current mark comes to rest in.
  Sprite progress;                     ///< The ring that fills towards the next star.
  std::array<Sprite, 3> stars;
  Text scoreTxt, scoreTargetScoreTxt;  ///< The score and its target.
  Task scorePop, movesPop;

  Text TitleTxt;                               ///< The level's title.
  Text movesNum;                               ///< The moves left.
  Text livesTxt;                               ///< The lives, on a heart that stays hidden.
  Text msgtxt;                                 ///< The message line.
  Group glsdspgrp;                             ///< The glass badge.
  Text glscnttxt;                              ///< Its count.
  Text memorytxt, DQtxt, CTtxt, BTtxt, HStxt;  ///< The debug readouts.

  Image redbar;  ///< The time bar; its width scale is the fraction used.
  Task blink;
  Task timerid;                            ///< The ticks.
  std::chrono::seconds starttime{};        ///< Calendar time of the start.
  std::chrono::seconds marktime{};         ///< Calendar time that the next tick measures to, less what was rewound.
  std::chrono::seconds pausedtime{};       ///< Spent paused since the start.
  std::chrono::seconds rewindtime{};       ///< Still to be given back.
  std::chrono::seconds totalrewindtime{};  ///< Given back since the start.
  std::optional<std::chrono::seconds> pausedAt;  ///< Calendar time of the pause, while it lasts.
};

}  // namespace ossivar
