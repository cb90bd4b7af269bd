// The finger on the board: it takes hold of one occupant at a time, drags it a little, and may swipe it.
#include <utility>

#include "engine/engine.h"
#include "tilemap/tilemapcls.h"

namespace ossivar::tilemap {

void tilemapimagecls::enabletouch() {
  touchenabled = true;
  fadeBoard(1);
}

// Letting go clears inTouch, so listener ignores the rest of a drag that was under way, and it
// cannot end in a swipe.
void tilemapimagecls::disabletouch() {
  touchenabled = false;
  letGo();
  fadeBoard(0.3);
}

void tilemapimagecls::fadeBoard(double alpha) {
  for (const Group& layer : {layers.gridDspgrp, layers.glsDspgrp, layers.glsDspgrpb, layers.controlDspgrp})
    scope.animate(layer, {.alpha = alpha}, 200ms);
}

bool tilemapimagecls::takesSwipes() const { return touchenabled && resetstatus == ResetStatus::Done && !gameending(); }

void tilemapimagecls::listenForSwipes(const OccupantPtr& occupant) {
  // The pictures are larger than the cells, and would take touches meant for their neighbours.
  occupant->dspgrp->touchArea = Rect::centred(shape.size());
  scope.onTouch(occupant->dspgrp, [this, occupant](const Touch& touch) {
    listener(occupant, touch);
    return true;
  });
}

void tilemapimagecls::listener(const OccupantPtr& occupant, const Touch& touch) {
  // Asked when the finger comes down and again when it lifts, since the board may have changed in
  // between.
  const auto mayBeTaken = [&] { return takesSwipes() && canBeTouched(*occupant, isHeld(occupant->cell)); };
  if (touch.began()) {
    if (mayBeTaken()) takeHold(occupant, touch);
  } else if (occupant->inTouch && touch.moved()) {
    // The occupant follows at a tenth of the finger's way: a step of 30 moves it by 3.
    occupant->dspgrp.moveBy(finger.swipe.step(touch) * 0.1);
  } else if (occupant->inTouch) {
    const std::optional<Direction> direction = finger.swipe.end(touch);
    letGo();
    if (direction && mayBeTaken()) swaptiles(occupant->cell, *direction, true);
  }
}

void tilemapimagecls::takeHold(const OccupantPtr& occupant, const Touch& touch) {
  // Whatever was held is released first, so finger.held and finger.watch belong to one occupant at
  // a time.
  letGo();
  if (occupant->is(OccupantKind::Tile)) {
    finder.LastTouch = seconds();
    hideHint();
  }
  finger.held = occupant;
  finger.swipe.begin(touch);
  occupant->inTouch = true;
  occupant->trans.cancel();
  occupant->toFront();
  glow(occupant);

  engine.input.setFocus(occupant->dspgrp);
  // The end of the touch may not arrive once the group is gone or the focus has passed elsewhere,
  // so this looks at both on each frame and lets go itself.
  finger.watch = scope.onFrame([this] {
    if (!finger.held->dspgrp || engine.input.focus() != finger.held->dspgrp) letGo();
  });
}

void tilemapimagecls::letGo() {
  // Emptying finger.held first makes a repeated call return at once.
  const OccupantPtr held = std::exchange(finger.held, nullptr);
  if (!held) return;
  finger.watch.cancel();
  held->inTouch = false;
  // Focus that has passed to something else is left alone.
  if (engine.input.focus() == held->dspgrp) engine.input.releaseFocus();
  glide(*held, {}, 100ms);
}

}  // namespace ossivar::tilemap
