// The HUD's readouts for developers, which show in debug mode only.
#include <fmt/core.h>

#include "engine/engine.h"
#include "interface/hudcls.h"
#include "interface/theme.h"
#include "shell/utility.h"

namespace ossivar {

void hudcls::buildDebugReadouts() {
  const Group readouts = dspgrp.addGroup();
  readouts->visible = utility.Debug;
  memorytxt = readouts.addText("", theme::warning(38)).at(utility.centerX, engine.screen.content.height - 40);
  checkmem();

  double y = 300;
  for (Text* counter : {&DQtxt, &CTtxt, &BTtxt, &HStxt}) {
    *counter = readouts.addText("", theme::warning(38)).anchored(0, 0.5).at(10, y);
    y += 45;
  }
  updateDQ(0);
  updateCT(0);
  updateBT(0);
  updateHS(0);
}

void hudcls::updateDQ(int count) { DQtxt.setText(fmt::format("DQ:{}", count)); }
void hudcls::updateCT(int count) { CTtxt.setText(fmt::format("CT:{}", count)); }
void hudcls::updateBT(int count) { BTtxt.setText(fmt::format("BT:{}", count)); }
void hudcls::updateHS(int count) { HStxt.setText(fmt::format("HS:{}", count)); }

void hudcls::checkmem() {
  // Measuring the heap is too slow to do at every scoring when nobody can see the result.
  if (utility.Debug && memorytxt) memorytxt.setText(fmt::format("{:.3f} KB", engine.device.memoryInUse() / 1024.0));
}

}  // namespace ossivar
