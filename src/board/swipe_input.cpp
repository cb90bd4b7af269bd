// The finger on a tile: the tile leans after it, and a swipe asks the board for a swap.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "board/tileCls.h"
#include "engine/engine.h"

namespace ossivar::board {
namespace {

constexpr double lean = 0.1;  ///< The share of the finger's motion that a held tile follows.
constexpr Duration slideBackTime = 100ms;

}  // namespace

void tileCls::listenForSwipes(const TilePtr& T) {
  T->listener = scope.onTouch(T->dspgrp, [this, T, swipe = Swipe()](const Touch& touch) mutable {
    const bool accepted = grid->takesSwipes() && T->touchenabled;
    if (touch.began() && accepted) {
      swipe.begin(touch);
      pickUp(*T);
    } else if (touch.moved() && T->inTouch && accepted) {
      T->dspgrp.moveBy(swipe.step(touch) * lean);
    } else if (touch.finished() && T->inTouch) {
      const std::optional<Direction> direction = swipe.end(touch);
      letGo(T, accepted ? direction : std::nullopt);
    }
    return true;
  });
}

void tileCls::pickUp(TileRecord& T) {
  T.inTouch = true;
  engine.input.setFocus(T.dspgrp);
  T.dspgrp.toFront();
  T.tileimage->blend = Blend::Add;
}

void tileCls::letGo(const TilePtr& T, std::optional<Direction> swipe) {
  T->inTouch = false;
  engine.input.releaseFocus();
  T->tileimage->blend = Blend::Normal;

  if (swipe) {
    T->touchenabled = false;
    if (grid->Swap(T->cell(), T->cell() + headingOf(*swipe))) return;
  }
  // A tile that began to move while it was held is brought home by its mover.
  if (!T->isMoving && !T->swapping) slideBack(T);
}

void tileCls::slideBack(const TilePtr& T) {
  const Point home = GUI->centreOf(T->cell());
  T->slideBack.cancel();
  T->slideBack = scope.animate(T->dspgrp, {.x = home.x, .y = home.y}, slideBackTime,
                               [T] { T->touchenabled = !T->isBusy() && !T->inLava; });
}

}  // namespace ossivar::board
