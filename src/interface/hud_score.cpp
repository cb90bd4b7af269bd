// The score dial: the score inside its progress ring, the stars, and the bezel that turns to ever higher multipliers.
#include <cmath>

#include "interface/figures.h"
#include "interface/hud_layout.h"
#include "interface/hudcls.h"
#include "interface/notify.h"
#include "interface/theme.h"

namespace ossivar {
namespace {

constexpr int fullRing = 36;  ///< The last stage of the progress ring.

constexpr std::array markValues{1, 2, 3, 4, 5, 6, 8, 10};
constexpr int markCount = markValues.size();
/// The marks go round these twice, so marks four apart share a place. The first is the slot.
constexpr std::array<Point, 4> markPlaces{{{80, 0}, {0, -80}, {-80, 0}, {0, 80}}};
constexpr int placeCount = markPlaces.size();
constexpr double degreesPerScoring = 10;
constexpr double degreesPerMark = 90;

struct StarPlace {
  Point fromDial;
  double scale;
};
constexpr std::array<StarPlace, 3> starPlaces{{{{86, -66}, 0.4}, {{129, -70}, 0.5}, {{182, -73}, 0.6}}};

std::string ringStage(int stage) { return "prog" + std::to_string(stage); }

}  // namespace

void hudcls::Mark::setLook(Look look) const {
  const bool current = look == Look::Current;
  scorebezelhighlight->visible = current;
  scorebezelpointsTxt.scaled(current ? 1.2 : 0.8).colored(current ? theme::night : theme::bone);
  scorebezelpointsTxt->alpha = current ? 1 : look == Look::Coming ? 0.5 : 0;
  if (current) scorebezelpointsTxt.toFront();
}

void hudcls::buildBezel(const SpriteSet& art) {
  scorebezelgrp = dspgrp.addGroup().at(hudLayout::dial);
  scorebezelgrp.addSprite(art, "scorebezel");
  for (const int value : markValues) {
    const Point place = markPlaces.at(scorebezelpoints.size() % placeCount);
    const Shape disc = scorebezelgrp.addCircle(20).at(place).colored(theme::flame);
    // Without a rim, since the number turns dark on its disc; narrow enough for "10" to stay on it.
    const Text number = scorebezelgrp.addText(std::to_string(value), {.size = 38, .fitWidth = 29}).at(place);
    scorebezelpoints.emplace_back(Mark{value, disc, number}).setLook(Mark::Look::Hidden);
  }
}

void hudcls::buildDial(const SpriteSet& art) {
  using hudLayout::dial, hudLayout::targetPlate;
  progress = dspgrp.addSprite(art, ringStage(0)).at(dial);
  pointscircle = dspgrp.addCircle(30).at(dial + markPlaces[0]).colored(transparent).stroked(4, theme::flame);
  for (size_t k = 0; k < stars.size(); ++k)
    stars[k] = dspgrp.addSprite(art, "star").at(dial + starPlaces[k].fromDial).scaled(starPlaces[k].scale).hidden();
  scoreTxt = dspgrp.addText("0000", theme::text(38, theme::bone, 72)).at(dial);
  dspgrp.addText("Target", theme::caption(32, 94)).at(targetPlate + Point{-37, 0});
  scoreTargetScoreTxt = dspgrp.addText("0000", theme::title(28, 66)).at(targetPlate + Point{51, 1});
}

int hudcls::addscore() {
  checkmem();
  if (!canScore) return 0;

  const int points = pointvalue;
  score += points;
  scoreTxt.setText(score);
  pop(scope, scoreTxt, scorePop);
  drawProgress();
  if (score >= targetscore) scorestatus = ScoreStatus::Pass;
  rotatescorebezel();
  return points;
}

void hudcls::setScore(int value) {
  score = value;
  scoreTxt.setText(score);
  progress.play(ringStage(0));
}

/// The ring fills once on the way to each star.
void hudcls::drawProgress() {
  struct Period {
    double from, to;
    bool earnsStar;
  };
  const std::array<Period, 3> periods{
      {{0, targetscore, bonus1 > 0}, {targetscore, bonus1, bonus2 > 0}, {bonus1, bonus2, true}}};
  if (bonusperiod >= std::ssize(periods)) return progress.play(ringStage(fullRing));

  const Period& period = periods.at(bonusperiod);
  const double gained = std::fmax(score - period.from, 0), span = period.to - period.from;
  if (gained < span) return progress.play(ringStage(static_cast<int>(fullRing * gained / span)));

  progress.play(ringStage(fullRing));
  if (period.earnsStar) awardStar();
}

void hudcls::awardStar() {
  const int earned = bonusperiod++;
  const Sprite star = stars.at(earned).withAlpha(0);
  star->visible = true;
  scope.animate(star, {.alpha = 1}, 500ms);
  notify(bonuscallbacks.at(earned));
}

void hudcls::rotatescorebezel() {
  scorebezelrotation += degreesPerScoring;
  if (scorebezelrotation >= degreesPerMark * scorebezelindex) incrementbezelindex();
  catchUpBezel();
}

void hudcls::incrementbezelindex() {
  if (scorebezelindex < markCount) selectMark(scorebezelindex + 1);
}

void hudcls::resetbezel() {
  selectMark(1);
  scorebezelrotation = 0;
  turnBezel(500ms);
}

/// The bezel shows the current mark and up to three coming ones.
void hudcls::selectMark(int index) {
  using enum Mark::Look;
  scorebezelindex = index;
  pointvalue = scorebezelpoints.at(index - 1).value;
  int ahead = 1 - index;
  for (const Mark& mark : scorebezelpoints) {
    mark.setLook(ahead == 0 ? Current : ahead > 0 && ahead < placeCount ? Coming : Hidden);
    ++ahead;
  }
}

/// One turn runs at a time, however fast tiles are scored; each makes up for all that came during the last.
void hudcls::catchUpBezel() {
  if (scorebezelgrp && !isbezelrotating && scorebezelgrp->rotation != scorebezelrotation) turnBezel(250ms);
}

void hudcls::turnBezel(Duration time) {
  isbezelrotating.cancel();
  for (const Mark& mark : scorebezelpoints)
    scope.animate(mark.scorebezelpointsTxt, {.rotation = -scorebezelrotation}, time);
  isbezelrotating = scope.animate(scorebezelgrp, {.rotation = scorebezelrotation}, time, [this] { catchUpBezel(); });
}

}  // namespace ossivar
