/*
 * Builds the start and end pages of a level inside the menu's group and fills them in for
 * whichever level is current. Both are made once, transparent, and reused: `describe` writes the
 * title and goals, and the menu then sets the group's alpha. An empty goal line stands for no
 * goal, and both the judging and the reveal of the thumbs go by that text, so `describe` has to
 * come before `showResult`, `markGoals` and `reveal`. `showResult` settles the verdict, and
 * `reveal` later picks the happy or the sad hero by it. The delays and the hero's movement run on
 * the menu's scope.
 */
#include "interface/level_pages.h"

#include <fmt/core.h>

#include "interface/theme.h"
#include "shell/game_settings.h"

namespace ossivar {
namespace {

constexpr double pageWidth = 760;
constexpr double lineHeight = 56;  ///< Of a size-48 line.
constexpr Point figurePlace{-325, -200};
constexpr double figureRisesTo = -300;
constexpr Duration stagger = 100ms;  ///< Between one star or thumb and the next.

/// A text that starts at `start` and shrinks rather than pass `right`.
Text addLine(const Group& page, std::string_view text, TextStyle style, Point start, double right) {
  // The width is what lies between the two edges: "Goal:" starts at -250 and must end by -163, so
  // it gets 87.
  style.fitWidth = right - start.x;
  return page.addText(text, style).anchored(0, 0.5).at(start);
}

}  // namespace

LevelPage::LevelPage(const Group& menu, std::string_view tablet, double height) : group(menu.addGroup().withAlpha(0)) {
  constexpr double ribbonWidth = 350;
  // Anchored by its top edge, the picture grows downwards from -590: a height of 490 ends at -100,
  // one of 840 at 250.
  group.addImage(tablet, {800, height}).anchored(0.5, 0).at(0, -590);
  title = group.addText("", theme::title(78, ribbonWidth)).at(0, -510);
}

// Handles are written through, so the method can be const. There are three lines, so `goals` must
// not hold more than three.
void LevelPage::describe(const std::string& levelTitle, const Goals& goals) const {
  title.setText(levelTitle);
  for (size_t k = 0; k < goals.size(); ++k) goalLines[k].setText(goals[k].gtext);
}

StartPage::StartPage(const Group& menu) : LevelPage(menu, "images/startpage.png", 490) {
  constexpr double firstGoalY = -410, right = 360;
  addLine(group, "Goal:", theme::caption(48), {-250, firstGoalY}, -163);
  for (size_t k = 0; k < goalLines.size(); ++k)
    goalLines[k] = addLine(group, "", theme::text(48), {-150, firstGoalY + k * lineHeight}, right);
  outOfLives = addLine(group, "You need more lives to continue", theme::warning(32), {-150, -190}, right).withAlpha(0);

  // Hidden until `showPlayCounts` has numbers to put in, since these come from a request that is
  // answered later.
  playCounts = {group.addText("", theme::caption(48, pageWidth)).at(0, 300).hidden(),
                group.addText("", theme::text(58, theme::bone, pageWidth)).at(0, 366).hidden(),
                group.addText("", theme::text(58, theme::bone, pageWidth)).at(0, 432).hidden()};
}

void StartPage::showPlayCounts(int played, int passed, int failed) const {
  playCounts[0].setText(fmt::format("{} Players have attempted this level", played));
  playCounts[1].setText(fmt::format("{} Have Passed", passed));
  playCounts[2].setText(fmt::format("{} Have Failed", failed));
  for (const Text& line : playCounts) line->visible = true;
}

EndPage::EndPage(Scope& scope, const Group& menu, const SpriteSet& figures, const SpriteSet& marks)
    : LevelPage(menu, "images/endpage.png", 840),
      scope(scope),
      happy(group.addSprite(figures, "ovhappy").at(figurePlace).scaled(2).hidden()),
      sad(group.addSprite(figures, "ovsad").at(figurePlace).scaled(2).hidden()),
      gamestatus(group.addText("", theme::title(58, 440)).at(0, statusY).hidden()) {
  // The pitch is 81, which puts the goals and their thumbs at -192, -111 and -30.
  constexpr double firstGoalY = -192, goalPitch = lineHeight + 25;
  // There is little width beside the thumbs, so a long goal takes two smaller lines.
  TextStyle goalStyle = theme::paragraph(48, 405, goalPitch - 5);
  goalStyle.align = Align::Left;
  // The thumbs' first pictures are provisional; `markGoals` turns each one that belongs to a goal.
  for (int k = 0; k < std::ssize(goalLines); ++k) {
    const double y = firstGoalY + k * goalPitch;
    stars.at(k) = group.addSprite(marks, "star").at((k - 1) * 100, -410).hidden();
    goalLines.at(k) = group.addText("", goalStyle).anchored(0, 0.5).at(-200, y);
    // Full size, one thumb would touch the next.
    thumbs.at(k) = group.addSprite(marks, k < 2 ? "thumbsup" : "thumbsdown").at(250, y).scaled(0.8).hidden();
  }
}

void EndPage::showResult(const LevelProgress& result) {
  // Two stars appear after 100 and 200 ms. A saved count above three shows none, which keeps `at`
  // within the array.
  if (result.star <= std::ssize(stars))
    for (int k = 0; k < result.star; ++k) showAfter(stagger * (k + 1), stars.at(k));
  gamestatus.setText(fmt::format("Score {}", result.score));
  gamestatus->visible = true;
  passed = markGoals(result.goals);
}

// With no goal text at all the answer is true. The loop does not stop at the first goal missed,
// because the thumbs after it still have to be turned.
bool EndPage::markGoals(const std::array<bool, 3>& met) const {
  bool allMet = true;
  for (size_t k = 0; k < met.size(); ++k) {
    if (goalLines[k].text().empty()) continue;
    thumbs[k].play(met[k] ? "thumbsup" : "thumbsdown");
    allMet &= met[k];
  }
  return allMet;
}

void EndPage::reveal(std::function<bool()> staysOpen) {
  for (size_t k = 0; k < thumbs.size(); ++k)
    if (!goalLines[k].text().empty()) showAfter(stagger * (k + 1), thumbs[k]);
  showAfter(500ms, gamestatus);

  // Put back at its starting place, as an earlier reveal has left it raised.
  const Sprite figure = (passed ? happy : sad).at(figurePlace);
  figure->visible = true;
  // The one task handle holds first the rise and then the repeated movement, so what an earlier
  // reveal started is cancelled before the handle is overwritten.
  figureLoop.cancel();
  figureLoop = scope.animate(figure, {.y = figureRisesTo, .ease = Ease::OutBounce}, 1000ms,
                             [this, figure, staysOpen] { keepMoving(figure, staysOpen); });
}

/// The happy hero bobs up and down; the sad one rocks from side to side.
void EndPage::keepMoving(const Sprite& figure, std::function<bool()> staysOpen) {
  // The sign flips before its first use, so the hero starts with +25, from -300 to -275, and the
  // next tick brings him back. The rocking goes to 45 and then to -45 degrees.
  figureLoop = scope.every(600ms, [this, figure, staysOpen, sign = -1]() mutable {
    if (!figure || !staysOpen()) return figureLoop.cancel();
    sign = -sign;
    if (figure == happy)
      scope.animate(figure, {.y = 25 * sign, .move = Move::By, .ease = Ease::InOutCubic}, 250ms);
    else
      scope.animate(figure, {.rotation = 45 * sign, .ease = Ease::InOutCubic}, 500ms);
  });
}

// The handle is captured by value and tested when the delay is over, since the node may have been
// removed in the meantime.
void EndPage::showAfter(Duration delay, const Node& node) const {
  scope.after(delay, [node] {
    if (node) node->visible = true;
  });
}

}  // namespace ossivar
