// A scrolling list of equally tall rows, each with a line under it. A row is transparent until it is pressed. A finger
// that moves scrolls the list and lets go of the row.
#pragma once

#include "engine/widgets/scroll_view.h"

namespace ossivar {

class TableView {
 public:
  /// Rows are counted from 0.
  struct Options {
    Rect frame;  ///< In the parent's coordinates.
    int rowCount = 0;
    double rowHeight = 0;
    Color pressedColor;
    /// Draws a row into an empty group whose origin is the middle of the row's left edge.
    std::function<void(int, const Group&)> onRowRender;
    std::function<void(int)> onRowRelease;
  };

  TableView(Engine& engine, const Group& parent, Options options);

  /// Has the row drawn again.
  void reloadRow(int row);
  /// Centred on the frame.
  const Group& view() const { return scroller.view; }

 private:
  void follow(const Touch& touch);

  Options options;
  ScrollView scroller;
  Shape highlight;
  std::vector<Group> rows;
  std::optional<int> pressedRow;
};

}  // namespace ossivar
