// Armoured cells and castle knockers. An armoured cell is a tile in chains under up to four layers; a knocker lies over
// several such cells and takes their hits until it breaks. The board owns this piece.
#pragma once

#include "tilemap/occupant.h"

namespace ossivar::tilemap {

class tilemapimagecls;

class blockers {
 public:
  explicit blockers(tilemapimagecls& board) : board(board) {}

  /// Puts the tile in a chain that takes `c` hits, under the layers up to `m`.
  void create(OccupantPtr tile, LayerKind m, int c = 1);
  void createKnocker(const CastleKnocker& entry);
  /// A knocker that has not yet broken lies over the cell. Whatever stands there stays, as it is: it does not leave,
  /// move or give way to anything else until the last such knocker breaks.
  bool holdsCell(Cell cell) const;
  /// One hit on the tile's top layer. False when it had none left, and is being removed.
  bool hit(OccupantPtr tile);
  /// Hands one removed skull to the next bare chain of its colour, if there is one.
  void hitChainOfColour(int colour);
  /// Puts the knockers back over the skulls, which come to the front when they are touched or shuffled; but not over
  /// one that falls past them.
  void raiseKnockers() const;
  void removeKnockers();
  void destroy() { ending = true; }

  bool ending = false;  ///< Set by `destroy`.

 private:
  struct Knocker : CastleKnocker {
    Group dspgrp;
    Image img;
    CountFigure blockercnttxt;  ///< The hits left.
  };

  struct BareChain {
    Cell cell;
    int index;  ///< Its colour.
  };

  void hitKnocker(int ckid);
  void hitChain(const OccupantPtr& tile);
  void releaseSkull(Occupant& tile);
  void peelLayer(Occupant& tile);
  void changeBlockcount(int change);

  tilemapimagecls& board;
  std::vector<Knocker> ckBlockers;       ///< Knocker number k is entry k - 1.
  std::vector<BareChain> chainedskulls;  ///< In the order in which they get their next hit.
};

}  // namespace ossivar::tilemap
