// The tile manager: it makes tiles, turns a swipe on one into a swap, and is the one way by which a tile leaves the
// board in play. The board object owns it.
#pragma once

#include "board/records.h"

namespace ossivar {
class hudcls;
}

namespace ossivar::board {

class blockersCls;
class clonerCls;
class fireBallCls;
class gridCls;
class GUICls;
class lavaCls;
class LogCls;

/// What came of a hit on a tile.
enum class Hit {
  Refused,
  Absorbed,  ///< By a blocker layer or a chain.
  Accepted,  ///< The tile is being removed or, if it is a joker, waits to explode.
};

class tileCls {
 public:
  tileCls(Engine& engine, GUICls& GUI, LogCls& Log, hudcls& hud, fireBallCls& FireB, clonerCls& Cloner, lavaCls& Lava,
          blockersCls& Blocker);
  void removeCLS();

  /// Makes and draws a tile, for the caller to put in its cell. One asked for above row 1 enters through row 1, drawn
  /// above the last one that did.
  TilePtr create(Cell cell, int index, Power pidx = Power::None, bool isChained = false, int chainCnt = 0);
  /// Whether `T2` continues a line that `T1` heads. A joker at the head takes on its colour, until the caller resets
  /// it.
  static bool chk4match(TileRecord& T1, const TileRecord& T2);

  /// Hits a tile (removal.cpp).
  Hit removeTile(TilePtr T);
  /// Breaks one chain, or all, unless blocker layers cover the tile. It does not count the tile off.
  void removeChains(TileRecord& T, bool removeall, const Callback& callBackFunc = {});

  /// One settled turn for a crossbones (crossbones.cpp).
  void decrementCrossBone(TileRecord& T);

  /// These do nothing.
  void remove(Cell /*cell*/) {}
  void cleanupTile(const TileRecord& /*T*/) {}

  GUICls* GUI;              ///< The view.
  LogCls* Log;              ///< The trace log.
  hudcls* hud;              ///< Keeps the score.
  fireBallCls* FireB;       ///< The fireball manager.
  clonerCls* Cloner;        ///< The cloner manager.
  lavaCls* Lava;            ///< The lava manager.
  blockersCls* Blocker;     ///< The blocker manager.
  gridCls* grid = nullptr;  ///< The board; the owner sets it.

 private:
  // swipe_input.cpp
  void listenForSwipes(const TilePtr& T);
  void pickUp(TileRecord& T);
  void letGo(const TilePtr& T, std::optional<Direction> swipe);
  void slideBack(const TilePtr& T);

  // removal.cpp
  void releaseChainOfColour(int colour);
  void breakChain(TileRecord& T);
  void hitNeighbours(const TileRecord& T);
  void firePower(const TileRecord& T);
  void sendCloners(const TileRecord& T);
  void finishRemoval(Cell cell, int colour);

  void afterCrossBone(Cell origin);
  void blastCell(const std::shared_ptr<BlastBall>& ball);

  Engine& engine;
  Scope scope;
  int cellsToBlast = 0;  ///< Those that a crossbones' blast has yet to clear.
};

}  // namespace ossivar::board
