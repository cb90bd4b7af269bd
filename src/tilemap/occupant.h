// What stands in a cell of the tile-map board: a tile, an empty cell waiting for one, or a piece. Every cell holds
// exactly one. The steps of play keep occupants after they have left their cell, so they are shared; one that has left
// is always `destroyed`, which is why the predicates below need not ask where it is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop.h"
#include "interface/figures.h"
#include "tilemap/grid.h"

namespace ossivar::tilemap {

enum class OccupantKind { Tile, Empty, FlameBlocker, Crystal, Lava };

/// The first four are born from runs, the others from swapping two power skulls.
enum class Power {
  None = 0,
  Row = 1,
  Column = 2,
  Diagonal = 3,
  Flame = 4,  ///< Sends an orb to every skull of its colour.
  Cross = 5,
  ThreeRows = 6,
  ThreeColumns = 7,
  Star = 8,
  Converter = 9,  ///< Its orbs hand a power to every plain skull of its colour.
  ThreeStars = 10,
};

/// A template cell's `t`. Any other value puts the cell out of play, as a hole.
enum class CellType {
  Normal = 0,
  Hidden = -1,  ///< Its tile is in play, but unseen.
  Hole = -2,
  Bare = -3,  ///< Normal, without a background.
  FlameCurtain = -4,
  GrowingLava = -5,
  Lava = -6,
};

/// The codes that stand in a template cell's `ndx` in place of a colour.
namespace code {
inline constexpr int randomColour = 0;
inline constexpr int colourless = -1;
inline constexpr int startsEmpty = -2;
inline constexpr int blockTile = -4;
inline constexpr int growingLava = -5;
inline constexpr int reaper = 10;
}  // namespace code

enum class LayerKind { GlassCover = 0, Chain, SteelRivet, PortalWindow, MetalCell, WoodCrest, CastleKnocker };

/// One of the things that lie over a tile.
struct Layer {
  LayerKind m;      ///< What it is.
  int c = 1;        ///< Hits left. A knocker keeps its own count.
  Sprite img = {};  ///< Chains and knockers have none.
  int ckid = 0;     ///< A knocker's number, from 1.
};

struct Occupant {
  Occupant(OccupantKind kind, Cell cell, const Group& dspgrp) : kind(kind), cell(cell), dspgrp(dspgrp) {}

  bool is(OccupantKind wanted) const { return kind == wanted; }
  bool hasColour() const { return index > 0; }
  /// A power skull.
  bool special() const { return pidx != Power::None; }
  /// Its power has fired and is not yet spent.
  bool SpecialActive() const { return Specialtriggered && FBCnt > 0; }
  /// An empty cell that is looking for a tile to pull.
  bool cascade() const { return static_cast<bool>(ctid); }

  // These leave alone an occupant that has no such picture, or has lost it.
  void play(std::string_view sequence) const;
  /// Plays a face, unless it is a flame skull.
  void pullFace(std::string_view sequence) const;
  void setAlight() const;
  void setBlend(Blend blend) const;
  void toFront() const;
  /// The curtain stops at the end of its turn.
  void rotateoff() { rotateStatus = false; }
  /// Tiles queue no transitions, so there are none to run.
  void runTransitions() const {}

  const OccupantKind kind;
  Cell cell;                     ///< Where it stands, or is moving to.
  int index = code::colourless;  ///< Its colour, from 1.

  // What may be done to it
  bool active = true;         ///< It takes part in play.
  bool blocked = false;       ///< It is fixed in its cell.
  bool inTouch = false;       ///< A finger holds it.
  bool inswipe = false;       ///< It is being swapped.
  bool intransition = false;  ///< It is on its way to its cell.
  bool baby = false;          ///< Freshly spawned, and still growing.
  bool inSpawn = false;       ///< Spawned, and not yet taken from the spawner's cell.
  bool destroyed = false;     ///< It is out of play: marked for removal, leaving or gone.
  bool leaving = false;       ///< Its removal has begun. That happens once.
  bool retired = false;       ///< It has been put in the destroy queue.

  // Falling
  std::optional<Cell> origin;  ///< Where it came from, if its last move was a pull.
  int momentum = 0;            ///< Cells fallen since it last landed.
  bool bounce = false;         ///< The move it is about to make is a landing.
  bool passesFixed = false;    ///< It is falling past what stands fixed, and is drawn over it.
  bool chkForMatch = true;     ///< It is tested for runs when it lands.

  // Power
  Power pidx = Power::None;       ///< Its power.
  Power tidx = Power::None;       ///< The power that a converter hands out.
  bool Specialtriggered = false;  ///< It has fired.
  int FBCnt = 0;                  ///< Its fireballs and orbs in flight.

  // Layers, and hits from beside it
  std::vector<Layer> blocks;        ///< The bottom one first.
  bool armoured = false;            ///< It is, or was, in chains: hits go to the blocker piece.
  bool destroyMatchedNext = false;  ///< Clearing a neighbour harms it. Of lava: it is grown, and can cool.
  bool matchedNext = false;         ///< A neighbour has been cleared.
  CountFigure blockercnttxt;        ///< The hits left on its chain.
  Task cwid;                        ///< Rattles its chain.

  // Block tiles, reapers and lava cells
  bool destroylastrow = false;  ///< It is never tested for runs when it lands.
  bool destroynomoves = false;  ///< It carries a moves counter.
  bool grow = false;            ///< It is a cell of growing lava.
  int movesleft = 0;            ///< That counter, which falls with every move.
  Text moveslefttxt;            ///< Shows it.
  Node curtain;                 ///< Shown in place of the skull.
  bool rotateStatus = false;    ///< The curtain keeps turning.

  // Empty cells
  Task ctid;                 ///< The pull, while it runs.
  bool cascadelock = false;  ///< It has reached the feeding row, and pulls no more.
  std::vector<Cell> trail;   ///< The cells it has passed through since the last cell was cleared.

  // Flame blockers and lava
  Task tmr;  ///< Checks whether a neighbour has been cleared.

  // Looks
  Group dspgrp;                               ///< Holds its pictures and takes its touches.
  Sprite tileimage;                           ///< The skull, if it has one.
  Image glowOrb;                              ///< Flashes under a finger and for a hint.
  std::optional<std::string> pwrEmitterName;  ///< A power skull's aura.
  std::optional<std::string> LVEmitterName;   ///< A crystal skull's glow, or the sparks of lava.
  Task trans;                                 ///< The animation that moves its group.
  Task facetid;                               ///< Grows a freshly spawned skull.
  bool inWiggle = false;                      ///< One of the small animations is running.
  std::string skullOrbColor;                  ///< Only noted: no tile has a coloured orb.
};

using OccupantPtr = std::shared_ptr<Occupant>;

// `held`: a knocker lies over the occupant's cell, which keeps whatever stands there in place, whatever it is.

/// A tile out of play, such as stands in a hole: nothing passes it, and a spawner's new tile may take its place.
bool isHole(const Occupant& occupant);
/// A tile or flame blocker at rest, which nothing holds in its cell: a finger may take it.
bool canBeTouched(const Occupant& occupant, bool held);
/// A neighbour may be swiped into its cell.
bool canBeSwapped(const Occupant& occupant, bool held);
/// The empty cell `into` may draw it in.
bool canBePulled(const Occupant& occupant, Cell into, bool held);
/// A fireball or an orb that reaches it has an effect.
bool canBeHit(const Occupant& occupant);
bool canBeShuffled(const Occupant& occupant, bool held);
/// It lengthens a run of that colour.
bool canJoinRun(const Occupant& occupant, int colour, bool held);
/// Lava may spread into its cell.
bool canBeEngulfed(const Occupant& occupant, bool held);
/// A neighbour has been cleared, and it has yet to lose a layer, burn out or cool.
bool awaitsNeighbourHit(const Occupant& occupant);

}  // namespace ossivar::tilemap
