// Crystal skulls that dangle above the board, each on one short chain from a shared anchor. A fireball knocks one
// down, and it counts as freed five seconds later. The board owns this; its pictures go with the board's flash layer.
#pragma once

#include <memory>
#include <vector>

#include "tilemap/rigging.h"

namespace ossivar::tilemap {

class hangingskullcls {
 public:
  struct Skull {
    Image image;
    std::vector<Image> links;   ///< Top first.
    std::vector<Joint> Joints;  ///< The weld to the anchor first.
    bool destroying = false;    ///< Knocked down.
    Task et;                    ///< Its blink while it falls.
    Task collision;
  };

  explicit hangingskullcls(Rigging rigging);

  /// Hangs one skull over that column.
  void create(int column);
  /// Lowers the anchor, and with it the skulls, into sight.
  void startMoving();
  /// At the end of the level: drops the skulls one by one, uncounted, until `Skulls` is empty.
  void destroy();
  /// Skulls not yet freed.
  int getcount() const { return cnt; }

  std::vector<std::shared_ptr<Skull>> Skulls;  ///< In order of creation; a freed skull stays listed until the end.

 private:
  void buildChain(Skull& skull, double x);
  void knockDown(const std::shared_ptr<Skull>& skull);
  void dropOne();

  const Rigging rigging;
  Scope scope;
  Group Anchor;         ///< What every chain hangs from.
  int cnt = 0;          ///< Skulls not yet freed.
  bool ending = false;  ///< The level is over, and skulls no longer count.
  Task dropping;
};

}  // namespace ossivar::tilemap
