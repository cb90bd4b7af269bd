// What the managers of the special pieces have in common. The board object owns them all, and links them to the board
// once that has been made.
#pragma once

#include "board/records.h"

namespace ossivar::board {

class gridCls;
class GUICls;
class LogCls;
class tileCls;

class PieceManager {
 public:
  PieceManager(Engine& engine, GUICls& GUI, LogCls& Log) : GUI(&GUI), Log(&Log), engine(engine), scope(engine) {}

  GUICls* GUI;              ///< The view.
  LogCls* Log;              ///< The trace log.
  gridCls* grid = nullptr;  ///< The board; the owner sets it.
  tileCls* Tile = nullptr;  ///< The tile manager; the owner sets it where it is needed.

 protected:
  /// Stops all that is under way, and forgets the rest of the board.
  void dropReferences() {
    scope.end();
    GUI = nullptr;
    Log = nullptr;
    grid = nullptr;
    Tile = nullptr;
  }

  Engine& engine;
  Scope scope;
};

}  // namespace ossivar::board
