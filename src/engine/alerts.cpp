/*
 * Queues alerts and draws the front one. `show` draws at once only if nothing else is waiting, and
 * `answer` takes the front alert off and draws the next. The front of the queue is therefore the
 * alert on screen.
 */
#include "engine/alerts.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets/button.h"

namespace ossivar {
namespace {

constexpr double panelWidth = 680, margin = 36, innerWidth = panelWidth - 2 * margin;
constexpr double buttonHeight = 80, buttonGap = 16;

}  // namespace

Alerts::Alerts(Engine& engine) : engine(engine), scope(engine) {}

void Alerts::show(Alert alert) {
  const auto readsTheSame = [&](const Alert& other) {
    return other.title == alert.title && other.text == alert.text && other.buttons == alert.buttons;
  };
  if (std::ranges::any_of(queue, readsTheSame)) return;
  queue.push_back(std::move(alert));
  if (queue.size() == 1) draw(queue.front());
}

// Lays the panel out downwards from 0, with `y` as the next free position, and centres it once its
// height is known.
void Alerts::draw(const Alert& alert) {
  const Rect screen = engine.screen.visible();
  view = engine.stage.alerts.addGroup().at(screen.centre());
  const Group panel = view.addGroup();

  double y = margin;
  const auto addParagraph = [&](const std::string& text, double size, Typeface typeface) {
    const TextStyle style{.size = size, .typeface = typeface, .wrapWidth = innerWidth, .fitHeight = 480};
    y += panel.addText(text, style).anchored(0.5, 0).at(0, y).height() + margin * 0.7;
  };
  addParagraph(alert.title, 36, Typeface::SystemBold);
  addParagraph(alert.text, 27, Typeface::System);
  int position = 0;
  for (const std::string& label : alert.buttons) {
    // The number is fixed as each closure is made, so the first button answers 1 and the second 2.
    const auto onRelease = [this, chosen = ++position] { answer(chosen); };
    addButton(engine, scope, panel, {.label = label, .size = {innerWidth, buttonHeight}, .onRelease = onRelease})
        .at(0, y + buttonHeight / 2);
    y += buttonHeight + buttonGap;
  }

  // The last button added a gap too many: two buttons add 192, of which the final 16 is taken
  // back.
  const double height = y + margin - buttonGap;
  panel->y = -height / 2;
  // Drawn after the contents, whose height it needs, and so sent behind them.
  view.addRect({panelWidth, height}, 24).colored(Color::hex(0x1d1830)).stroked(3, Color::hex(0x8d7fc0)).toBack();
  // Takes the touches that miss the buttons, to keep them from what lies beneath.
  scope.onTouch(view, [](const Touch&) { return true; });
}

// The queue and view are settled before the callback runs, so it may call `show` itself.
void Alerts::answer(int position) {
  const Alert answered = std::move(queue.front());
  queue.pop_front();
  view.remove();
  if (!queue.empty()) draw(queue.front());
  if (answered.onButton) answered.onButton(position);
}

}  // namespace ossivar
