// The HUD as a whole: its life, its plates, the moves and the smaller displays.
#include "interface/hudcls.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "graphics/sheets.h"
#include "interface/figures.h"
#include "interface/hud_layout.h"
#include "interface/notify.h"
#include "interface/theme.h"
#include "shell/utility.h"

namespace ossivar {
namespace {

constexpr Duration fadeTime = 500ms;
constexpr Duration messageTime = 5000ms;

}  // namespace

hudcls::hudcls(Engine& engine, Sheets& sheets, const Utility& utility, const Group& parent)
    : dspgrp(parent.addGroup().withAlpha(0)), engine(engine), utility(utility), scope(engine) {
  const SpriteSet art = sheets.spriteSet("sprites.ossivar1");
  buildPlates(art);
  buildBezel(art);
  buildTimeBar();
  buildDial(art);
  buildLives();
  buildMoves(art);
  buildNotices(sheets.spriteSet("sprites.ossivar"));
  buildDebugReadouts();
}

void hudcls::buildPlates(const SpriteSet& art) {
  dspgrp.addSprite(art, "levelbezel").at(hudLayout::targetPlate).scaled(1, 0.5);
  dspgrp.addSprite(art, "levelbezel").at(utility.centerX, hudLayout::titleY).scaled(1.75, 1);
}

// The group starts hidden and its handle is local; only the number's handle is kept, so that
// `setlives` can go on writing to it.
void hudcls::buildLives() {
  const Group hudheartgroup = dspgrp.addGroup().at(34, 40).hidden();
  hudheartgroup.addImage("images/heart.png", {65, 80});
  livesTxt = hudheartgroup.addText("0", theme::text(38, theme::bone, 56));
}

void hudcls::buildMoves(const SpriteSet& art) {
  const Group plate = dspgrp.addGroup().at(engine.screen.content.width - hudLayout::movesInset, hudLayout::movesY);
  plate.addSprite(art, "levelbezel").scaled(0.75, 1.25);
  plate.addText("Moves", theme::caption(38, 116)).at(0, -23);
  movesNum = plate.addText("00", theme::title(48, 116)).at(0, 21);
}

// The badge is built hidden, and `updateGlsCnt` brings it up with the first count other than 0.
// Title and message start empty and are filled by `setTitle` and `showmsg`.
void hudcls::buildNotices(const SpriteSet& boardArt) {
  TitleTxt = dspgrp.addText("", theme::text(59, theme::bone, 290)).at(utility.centerX, hudLayout::titleY);

  glsdspgrp = dspgrp.addGroup().at(utility.centerX - 140, 158).hidden();
  glsdspgrp.addSprite(boardArt, "glass").scaled(0.5);
  glsdspgrp.addSprite(boardArt, "glass4").scaled(0.5);  // the pane that the player knows from the board
  glscnttxt = glsdspgrp.addText("00", theme::text(28, theme::bone, 46));

  // The margin is kept free on both sides, hence twice: a content width of 1000 with a margin of
  // 50 would leave 900.
  const double messageWidth = engine.screen.content.width - 2 * hudLayout::messageMargin;
  msgtxt = dspgrp.addText("", theme::warning(38, messageWidth)).at(utility.centerX, hudLayout::messageY);
}

void hudcls::reset(std::chrono::seconds clockTime, int newMoves, double newTarget, double newBonus1, double newBonus2,
                   std::string_view title) {
  // After a play with 90 seconds, a reset with 0 leaves `maxtime` at 90.
  if (clockTime > 0s) maxtime = clockTime;
  setMoves(newMoves);
  targetscore = newTarget;
  bonus1 = newBonus1;
  bonus2 = newBonus2;
  setScore(0);
  scoreTargetScoreTxt.setText(fmt::format("{}", targetscore));
  for (const Sprite& star : stars) star->visible = false;
  bonusperiod = 0;
  setTitle(title);
  scorestatus = ScoreStatus::None;
  resetbezel();
}

// Scoring is on from this call, not from the end of the fade.
void hudcls::show() {
  canScore = true;
  scope.animate(dspgrp, {.alpha = 1}, fadeTime);
}

void hudcls::hide() {
  // Switched off before the fade, so a tile that clears while the HUD is still visible earns
  // nothing.
  canScore = false;
  scope.animate(dspgrp, {.alpha = 0}, fadeTime);
}

void hudcls::setCallback(HudEvent event, Callback callback) {
  // The order must follow `HudEvent`, whose value is the index: `EndTime` is 0 and picks
  // `listener`, `Bonus3` is 4 and picks the last star's slot. A new event needs a slot at the same
  // place, or `at` throws.
  const std::array slots{&listener, &noMovescallback, &bonuscallbacks[0], &bonuscallbacks[1], &bonuscallbacks[2]};
  *slots.at(static_cast<size_t>(event)) = std::move(callback);
}

// The destructor calls this too, so it runs a second time after an explicit call. The scope ends
// first, before the elements that its timers and animations work on are removed.
void hudcls::destroy() {
  scope.end();
  timerunning = false;
  canScore = false;
  dspgrp.remove();
}

// With 2 moves, taking 1 leaves 1 and calls nobody; taking 1 more leaves 0 and calls
// `noMovescallback`. A further call adds 0, so the count stays put, but the callback is called
// again.
void hudcls::subtractmoves(int count) {
  addmoves(moves > 0 ? -count : 0);
  if (moves <= 0) notify(noMovescallback);
}

// A negative count takes moves away. The number pops even when the count is 0, unlike with a plain
// `setMoves`.
void hudcls::addmoves(int count) {
  setMoves(moves + count);
  pop(scope, movesNum, movesPop);
}

void hudcls::setMoves(int count) {
  moves = count;
  movesNum.setText(moves);
}

void hudcls::showmsg(std::string_view text) {
  msgtxt.setText(text);
  scope.after(messageTime, [this] { hidemsg(); });
}

void hudcls::hidemsg() {
  if (msgtxt) msgtxt.setText("");
}

void hudcls::setTitle(std::string_view title) { TitleTxt.setText(title); }

void hudcls::updateGlsCnt(int count) {
  glscnttxt.setText(count);
  glsdspgrp->visible = count != 0;
}

void hudcls::setlives(int count) {
  livescnt = count;
  livesTxt.setText(count);
}

}  // namespace ossivar
