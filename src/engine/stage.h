// The display tree of one running game, in content coordinates. It has three layers: the scenes, then whatever is
// made with no parent, then the alerts.
#pragma once

#include "engine/node.h"
#include "engine/time.h"

namespace ossivar {

class Assets;
class Loop;

class Stage {
 public:
  Stage(const Loop& loop, Assets& assets, Typefaces& typefaces);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const NodeData& root() const { return *rootNode; }
  Duration now() const;

  /// Every node that a touch at that point may go to: front to back, each followed by its groups, none twice.
  std::vector<Node> nodesAt(Point point) const;
  /// The non-empty texts that are shown and lie at least partly within `area`, back to front.
  std::vector<Text> textsShown(const Rect& area) const;
  int nodeCount() const;

  Assets& assets;
  Typefaces& typefaces;
  Group scenes;
  Group top;  ///< Above every scene: the parent of nodes that have no other.
  Group alerts;

 private:
  const Loop& loop;
  std::shared_ptr<NodeData> rootNode;
};

}  // namespace ossivar
