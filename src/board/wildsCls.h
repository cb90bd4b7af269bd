// The joker manager. A joker that is matched or combined does not leave at once: it is triggered, and explodes when the
// removals around it are over, throwing blast balls at its neighbours or along its row and column.
#pragma once

#include "board/piece_manager.h"

namespace ossivar::board {

class lavaCls;

class wildsCls : public PieceManager {
 public:
  wildsCls(Engine& engine, GUICls& GUI, LogCls& Log, lavaCls& Lava) : PieceManager(engine, GUI, Log), Lava(&Lava) {}
  /// Does nothing: its blast balls end with the view.
  void removeWildCLS() {}
  void removeWilds();

  /// Marks a joker to explode, if it is not marked yet.
  void triggerWild(TileRecord& T);
  /// Marks every joker that is at rest. Only the end of the level does, once no power skull is left to fire.
  void triggerAll();
  /// Explodes the triggered jokers. True when any exploded.
  bool clearallwilds();
  /// Explodes the joker in that cell.
  void activateWild(Cell cell);
  /// Puts a watermark on the joker's cell. Play does not use it.
  void matchWild(const TileRecord& T);

  lavaCls* Lava;            ///< The lava manager.
  int triggerwildcnt = 0;   ///< Jokers that wait to explode.
  int ballcnt = 0;          ///< Blast balls in flight.
  bool wildsacive = false;  ///< `matchWild` has been called.

 private:
  void flyBall(const std::shared_ptr<BlastBall>& ball, Heading heading, int steps);
};

}  // namespace ossivar::board
