/*
 * Decides from an occupant's flags what may be done to it, and changes its pictures where it has
 * any. The tests build on one another: canBeTouched is the base, canBeSwapped also refuses a
 * growing skull, and the tests for shuffling and for runs narrow that further. None of them
 * changes the occupant. Whether its cell is held is passed in by the caller.
 */
#include "tilemap/occupant.h"

namespace ossivar::tilemap {
namespace {

bool isMovable(const Occupant& occupant) {
  return occupant.is(OccupantKind::Tile) || occupant.is(OccupantKind::FlameBlocker);
}

}  // namespace

void Occupant::play(std::string_view sequence) const {
  if (tileimage && tileimage.hasSequence(sequence)) tileimage.play(sequence);
}

// Its flames are all that tells a flame skull from a plain one.
void Occupant::pullFace(std::string_view sequence) const {
  if (pidx != Power::Flame) play(sequence);
}

void Occupant::setAlight() const {
  if (tileimage) tileimage.setScale(1.25);
  play("flame");
}

void Occupant::setBlend(Blend blend) const {
  if (tileimage) tileimage->blend = blend;
}

void Occupant::toFront() const {
  if (dspgrp) dspgrp.toFront();
}

bool isHole(const Occupant& occupant) { return occupant.is(OccupantKind::Tile) && !occupant.active; }

bool canBeTouched(const Occupant& occupant, bool held) {
  return isMovable(occupant) && !held && !occupant.blocked && !occupant.destroyed && !occupant.intransition &&
         !occupant.inswipe;
}

bool canBeSwapped(const Occupant& occupant, bool held) { return canBeTouched(occupant, held) && !occupant.baby; }

// A tile drawn from one cell to the next keeps the first as its origin, and the empty cell now
// stands there. Refusing that origin stops the two from trading straight back, even after vacate
// has cleared the trails.
bool canBePulled(const Occupant& occupant, Cell into, bool held) {
  return canBeTouched(occupant, held) && occupant.active && !occupant.inTouch && occupant.origin != into;
}

// Being blocked or held is no bar here: the hit must still reach such a tile to wear down its
// glass, chains or knocker. applyHit itself turns away what is already destroyed.
bool canBeHit(const Occupant& occupant) {
  return isMovable(occupant) && occupant.active && !occupant.inTouch && !occupant.baby;
}

bool canBeShuffled(const Occupant& occupant, bool held) {
  return occupant.is(OccupantKind::Tile) && canBeSwapped(occupant, held) && occupant.active && !occupant.inTouch &&
         !occupant.Specialtriggered;
}

bool canJoinRun(const Occupant& occupant, int colour, bool held) {
  return occupant.hasColour() && occupant.index == colour && canBeSwapped(occupant, held);
}

// Lava takes a crystal skull although the skull is fixed in its cell. A knocker's hold keeps lava out, as it keeps out
// everything else.
bool canBeEngulfed(const Occupant& occupant, bool held) {
  if (held || occupant.destroyed || occupant.intransition || occupant.inTouch) return false;
  switch (occupant.kind) {
    case OccupantKind::Crystal: return true;
    case OccupantKind::Lava: return false;
    // createCascade makes empty cells blocked, so the default test would refuse them all. One
    // locked in the feeding row is left alone.
    case OccupantKind::Empty: return occupant.cascade() && !occupant.cascadelock;
    default: return occupant.active && !occupant.blocked;
  }
}

// markNeighbours sets matchedNext on whatever stands beside a cleared cell, so the mark alone
// proves nothing. A tile must also have something over its lowest layer: a chain with one rivet
// counts, a bare chain does not. isBusy waits for as long as this holds.
bool awaitsNeighbourHit(const Occupant& occupant) {
  return occupant.matchedNext && occupant.destroyMatchedNext && !occupant.destroyed &&
         (!occupant.is(OccupantKind::Tile) || occupant.blocks.size() > 1);
}

}  // namespace ossivar::tilemap
