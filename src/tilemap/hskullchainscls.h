// Large crystal skulls held just above the board by up to seven chains that fan out upwards. Every fireball that
// touches one breaks a chain; with the last it falls, and counts as freed five seconds later. The board owns this;
// its pictures go with the board's flash layer.
#pragma once

#include <memory>
#include <vector>

#include "levels/grid_template.h"
#include "tilemap/rigging.h"

namespace ossivar {
class Sheets;
}

namespace ossivar::tilemap {

class hskullchainscls {
 public:
  struct Chain {
    std::vector<Image> links;   ///< From the skull upwards.
    std::vector<Joint> Joints;  ///< From the pivot on the skull to the weld on the anchor.
    Image Anchor;               ///< The link at the top, which does not fall.
    bool destroying = false;    ///< Broken, and falling apart.
  };

  struct Skull {
    Sprite sprite;
    std::vector<std::shared_ptr<Chain>> chains;  ///< They break from the last to the first.
    Task et;                                     ///< Its blink.
  };

  hskullchainscls(Rigging rigging, Sheets& sheets);

  void create(const MultiChainSkull& entry);
  /// These skulls start in sight, so there is nothing to move.
  void startMoving() {}
  /// At the end of the level: breaks every chain and takes the skulls away, uncounted, until `Skulls` is empty.
  void destroy();
  /// Skulls not yet freed.
  int getcount() const { return cnt; }

  std::vector<std::shared_ptr<Skull>> Skulls;  ///< In order of creation; a freed skull stays listed until the end.

 private:
  std::shared_ptr<Chain> buildChain(const Sprite& skull, Point attachment, Point glide);
  void breakChain(const std::shared_ptr<Skull>& skull);
  void blink(Skull& skull);
  void clearOne();

  const Rigging rigging;
  Scope scope;
  SpriteSet faces;
  int cnt = 0;          ///< Skulls not yet freed.
  bool ending = false;  ///< The level is over, and skulls no longer count.
  Task clearing;
};

}  // namespace ossivar::tilemap
