// The menu's readouts for developers, and two lines that are kept up to date but never shown.
#include <fmt/core.h>

#include "engine/engine.h"
#include "interface/menucls.h"
#include "interface/theme.h"
#include "shell/utility.h"

namespace ossivar {

void menucls::buildDebugLines() {
  // The group's origin is the middle of the glass, so half the height less 22 places the lines
  // just above its bottom edge.
  const Group lines = mnugroup.addGroup().at(0, context.utility.screenHeight / 2 - 22);
  lines->visible = context.utility.Debug;
  memoryLine = lines.addText("", theme::warning(38, 380)).at(-200, 0);
  textureLine = lines.addText("", theme::warning(38, 380)).at(200, 0);
}

// `finishOpening` calls this, so the figures are those of the moment when the menu came to rest.
void menucls::refreshDebugLines() const {
  if (!context.utility.Debug) return;
  const Device& device = context.engine.device;
  memoryLine.setText(fmt::format("MemUsage: {:.3f}", device.memoryInUse() / 1024.0));
  textureLine.setText(fmt::format("TexMem: {:.3f}", device.textureMemoryInUse() / 1e6));
}

void menucls::setTopScore(int score) {
  topScore = score;
  // `markClosed` takes the alpha to 0 at each closing, so it is set again along with the text.
  bestScoreLine.withAlpha(1).setText(fmt::format("Best score {}", score));
}

void menucls::setTotalSkulls(int count) {
  totalSkulls = count;
  totalLine.withAlpha(1).setText(fmt::format("Total skulls crushed {}", count));
}

}  // namespace ossivar
