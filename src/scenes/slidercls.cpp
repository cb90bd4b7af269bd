/*
 * Lays the level tokens in one row behind a clipped window five slides wide. A swipe slides the
 * row by one page. A tap is read in the row's own coordinates, so the same sum finds the slide on
 * every page.
 */
#include "scenes/slidercls.h"

#include <algorithm>

#include "engine/engine.h"
#include "scenes/map_token.h"
#include "shell/game_settings.h"

namespace ossivar {
namespace {

constexpr int slidesPerPage = 5;
constexpr double pitch = 70, pageWidth = slidesPerPage * pitch;

}  // namespace

slidercls::slidercls(Engine& engine, Sheets& sheets, const Group& group, const std::vector<int>& levels,
                     std::function<void(int)> onPick)
    : engine(engine),
      scope(engine),
      window(group.addGroup()),
      row(window.addGroup()),
      slideCount(static_cast<int>(levels.size())),
      onPick(std::move(onPick)) {
  window->clip = window->touchArea = Rect::centred({pageWidth, pitch});
  const SpriteSet art = tokenArt(sheets);
  double x = (pitch - pageWidth) / 2;
  for (const int level : levels) {
    MapToken::forLevel(row, art, level, {}).group.at(x, 0).scaled(1);
    x += pitch;
  }
  scope.onTouch(window, [this](const Touch& touch) { return onTouch(touch), true; });
  scope.onTap(window, [this](const Touch& touch) {
    // A tap at -100 in the row gives (-100 + 175) / 70 = 1.07, cut to 1, and so slide 2.
    const int slide = 1 + static_cast<int>((row.contentToLocal(touch.position).x + pageWidth / 2) / pitch);
    // The last page may have empty places, and a tap there picks nothing.
    if (slide <= slideCount) this->onPick(slide);
    return true;
  });
}

void slidercls::onTouch(const Touch& touch) {
  if (touch.began()) {
    swipe.begin(touch);
    engine.input.setFocus(window);
  }
  if (!touch.finished()) return;
  const std::optional<Direction> direction = swipe.end(touch);
  if (direction == Direction::Left) turnPage(1);
  if (direction == Direction::Right) turnPage(-1);
}

void slidercls::turnPage(int step) {
  // With 11 slides the last page is (11 - 1) / 5 = 2; with none it is 0.
  page = std::clamp(page + step, 0, (slideCount - 1) / slidesPerPage);
  scope.animate(row, {.x = -page * pageWidth, .ease = Ease::OutQuad}, 300ms);
}

}  // namespace ossivar
