// How the view draws, changes and removes a tile.
#include "board/GUICls.h"
#include "board/gridCls.h"
#include "engine/engine.h"
#include "graphics/particleCLS.h"

namespace ossivar::board {
namespace {

constexpr int crossbonesTurns = 5;
constexpr Duration burnTime = 500ms;
constexpr Duration jokerFadeTime = 500ms;
constexpr Duration pointsTime = 350ms;

CountFigure addCountFigure(const Group& tile, int count) { return {tile, {15, 25}, count, {-1, 1}}; }

}  // namespace

// A random code is resolved first, because the drawing below depends on the index it becomes.
bool GUICls::createTile(TileRecord& T) {
  if (T.index == code::random) resolveRandomTile(T);
  if (T.index > 0) {
    drawSkull(T);
  } else if (T.index == code::wall && !T.dspgrp) {
    T.dspgrp = addCellGroup(T.cell());
  } else if (T.index == code::lava) {
    drawLava(T);
  }
  return true;
}

// The crossbones draw is made only when the joker draw fails. A chained or powered tile, or one
// made while the game is ending, can only become a colour.
void GUICls::resolveRandomTile(TileRecord& T) {
  const bool mayBeSpecial = !T.isChained && !T.isPowered() && !grid->gameending;
  if (mayBeSpecial && engine.random.oneIn(grid->jokerseed)) {
    T.index = code::joker;
  } else if (mayBeSpecial && engine.random.oneIn(crossbonesseed)) {
    T.index = code::crossbones;
    T.countdown = crossbonesTurns;
  } else {
    T.index = engine.random.between(code::firstColour, numtiles);
  }
  // `create` copied the random code here, and matching needs the resolved one.
  T.matchedidx = T.index;
}

void GUICls::drawSkull(TileRecord& T) {
  // The group is placed by `i2`, not by the cell, so a tile queued above the board starts higher
  // up.
  if (!T.dspgrp) T.dspgrp = addCellGroup({T.i2, T.j});
  // Colours count from 1 and sheets from 0: colour 1 uses sheet 0.
  const SpriteSet& sheet = T.index == code::crossbones ? crossbonesSheet : myImageSheet.at(T.index - 1);
  T.tileimage = T.dspgrp.addSprite(sheet, "skullface1");
  showPower(T);
  if (T.isChained) {
    // Played after `showPower`, so the chained face replaces a flame.
    T.tileimage.play("skullchained");
    T.chaincnttxt = addCountFigure(T.dspgrp, T.chainCnt);
  } else if (T.countdown > 0) {
    T.chaincnttxt = addCountFigure(T.dspgrp, T.countdown);
  }
}

// Line powers get an emitter whose name is kept for `cleanupTile` to remove. Flame is a sequence
// of the picture itself and leaves no name.
void GUICls::showPower(TileRecord& T) {
  const auto startAura = [&](std::string_view effect) {
    T.pwrEmitterName =
        P.CreateParticle(effect, {.emtrDspg = T.dspgrp, .partDspg = flashDspgrp, .l = true, .startEmtr = true});
  };
  switch (T.pidx) {
    case Power::None: break;
    case Power::Horizontal: startAura("PWH"); break;
    case Power::Vertical: startAura("PWV"); break;
    case Power::Diagonal: startAura("PWX"); break;
    case Power::Flame: showFlame(T); break;
  }
}

void GUICls::updateTilePWR(TileRecord& T) {
  if (!T.isPowered()) return;
  T.RAction = actionOf(T.pidx);
  showPower(T);
}

void GUICls::showFace(const TileRecord& T, std::string_view sequence) {
  // Another sequence would replace the flame, so a flame skull keeps it whatever face is asked
  // for.
  if (T.tileimage && T.pidx != Power::Flame) T.tileimage.play(sequence);
}

// A wall, which a crossbones' blast removes like any tile, has no flame to show.
void GUICls::showFlame(const TileRecord& T) {
  if (T.tileimage && T.tileimage.hasSequence("flame")) T.tileimage.play("flame");
}

void GUICls::restoreSize(const TileRecord& T) {
  if (T.tileimage) T.tileimage.setScale(1);
}

void GUICls::hidePicture(const TileRecord& T) {
  if (T.tileimage) T.tileimage->visible = false;
}

// `removeCompleted` must be true for a removal to start, and is cleared at once, so a second call
// during the removal returns false and drops its `onDone`.
bool GUICls::removeTile(const TilePtr& T, Callback onDone) {
  if (!T->removeCompleted) return false;
  T->removeCompleted = false;
  T->touchenabled = false;

  // Holds the tile's record until the last animation ends. `onDone` comes last, so it finds the
  // tile already marked empty.
  const Callback finish = [this, T, onDone = std::move(onDone)] {
    cleanupLava(*T);
    cleanupTile(*T);
    T->occupied = T->matched = T->isMoving = false;
    T->index = code::empty;
    if (onDone) onDone();
  };
  // Without a picture there is nothing to animate, and `onDone` runs before this method returns.
  if (!T->tileimage) {
    finish();
    return true;
  }

  const bool isJoker = T->index == code::joker;
  T->dspgrp.toFront();
  if (!isJoker) showFlame(*T);
  Shake(T->tileimage);
  if (isJoker) scope.animate(T->tileimage, {.alpha = 0, .delay = burnTime}, jokerFadeTime);
  // A joker burns for 500 ms and fades for 500 ms, so its points come after 1000 ms; other tiles'
  // come after 500 ms.
  scope.after(isJoker ? burnTime + jokerFadeTime : burnTime, [this, T, finish] {
    if (T->tileimage) T->tileimage->alpha = 0;
    showPoints(*T, finish);
  });
  return true;
}

// Without points `onDone` runs at once; otherwise it waits 350 ms more for the figure to grow.
void GUICls::showPoints(const TileRecord& T, Callback onDone) {
  if (T.points <= 0) return onDone();
  const PointsFigure figure = cellBG(T.cell(), T.points);
  scope.animate(figure.pointstxt, {.scale = 1.5}, pointsTime, [this, figure, onDone = std::move(onDone)] {
    removecellBG(figure);
    onDone();
  });
}

void GUICls::cleanupTile(TileRecord& T) {
  removeEffect(T.pwrEmitterName);
  removeEffect(T.LVEmitterName);
  T.dspgrp.remove();
}

void GUICls::removeEffect(std::optional<std::string>& name) {
  engine.particles.removeEffect(name);
  // Clearing the name keeps a later cleanup from asking for the same effect again.
  name.reset();
}

bool GUICls::removeChains(TileRecord& T, const Callback& onDone) {
  if (!T.isChained) return false;
  // A count of 2 drops to 1 and only the figure changes; from 1 it reaches 0 and the face is
  // freed.
  if (--T.chainCnt > 0) {
    T.chaincnttxt.setCount(T.chainCnt);
  } else {
    T.chaincnttxt.remove();
    happy(T);
    // The chains hid a flame skull's fire, which is all that tells it from a plain one.
    if (T.pidx == Power::Flame) showFlame(T);
  }
  if (onDone) onDone();
  // `onDone` has already run and may have removed the group, hence the check.
  if (T.dspgrp) throwChainShard(T.dspgrp.position());
  return true;
}

}  // namespace ossivar::board
