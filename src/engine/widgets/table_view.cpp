/*
 * Lays out rows inside a scroll view and listens to its touches to press, let go of and release
 * them. The listener always answers false, so the view scrolls as usual.
 */
#include "engine/widgets/table_view.h"

#include <utility>

namespace ossivar {

// `scroller` is built from `options`, not from the emptied `given`, so `options` must stay
// declared first.
TableView::TableView(Engine& engine, const Group& parent, Options given)
    : options(std::move(given)), scroller(engine, parent, options.frame, options.rowCount * options.rowHeight) {
  const Group& content = scroller.content;
  const double width = options.frame.width();
  // Added before the rows, so it lies behind what they draw.
  highlight = content.addRect({width, options.rowHeight}).anchored(0, 0).colored(options.pressedColor).hidden();
  for (int row = 0; row < options.rowCount; ++row) {
    content.addRect({width, 1}).anchored(0, 1).at(0, (row + 1) * options.rowHeight).withAlpha(0.35);
    rows.push_back(content.addGroup().at(0, (row + 0.5) * options.rowHeight));
    reloadRow(row);
  }
  scroller.listener = [this](const Touch& touch) { return follow(touch), false; };
}

void TableView::reloadRow(int row) {
  for (const Node& drawn : rows.at(row).children()) drawn.remove();
  options.onRowRender(row, rows[row]);
}

void TableView::follow(const Touch& touch) {
  if (touch.began()) {
    // With rows 50 high, y = 130 falls in row 2. A touch below the last row presses none.
    const int row = static_cast<int>(scroller.content.contentToLocal(touch.position).y / options.rowHeight);
    pressedRow = row < options.rowCount ? std::optional(row) : std::nullopt;
    highlight->y = row * options.rowHeight;
  }
  if ((touch.position - touch.start).length() >= coreSwipeDist) pressedRow.reset();
  // The pressed row is cleared before the callback runs, so the highlight is already gone by then.
  const std::optional<int> released = touch.finished() ? std::exchange(pressedRow, std::nullopt) : std::nullopt;
  highlight->visible = pressedRow.has_value();
  if (released && touch.phase == TouchPhase::Ended) options.onRowRelease(*released);
}

}  // namespace ossivar
