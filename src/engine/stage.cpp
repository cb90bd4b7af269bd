/*
 * Builds the root with its layers and answers questions by walking the tree from there. Hit tests
 * go front to back and carry the point into each node's own coordinates, while texts are gathered
 * back to front.
 */
#include "engine/stage.h"

#include <algorithm>

#include "engine/loop.h"
#include "engine/node_data.h"

namespace ossivar {
namespace {

void addWithGroups(NodeData& hit, std::vector<Node>& found) {
  for (NodeData* node = &hit; node; node = node->parent) {
    const Node handle(node->shared_from_this());
    // A group already in the list was added together with all of its own groups, so the climb can
    // stop here.
    if (std::ranges::find(found, handle) != found.end()) return;
    found.push_back(handle);
  }
}

void findAt(NodeData& node, Point inParent, std::vector<Node>& found) {
  // Returning here passes over the whole subtree, not just this node.
  if (!node.isDrawn() && !node.touchableWhenHidden) return;
  const Point point = node.transform().inverse()(inParent);
  if (node.clip && !node.clip->contains(point)) return;
  if (node.mask && !Rect::centred(node.mask->size).contains(point)) return;
  // A node with a touch area or a box answers for its children too: they are not searched, even
  // when the point misses it.
  if (const std::optional<Rect> area = node.touchArea ? node.touchArea : node.box()) {
    if (area->contains(point)) addWithGroups(node, found);
    return;
  }
  for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) findAt(**child, point, found);
}

void findTexts(const std::shared_ptr<NodeData>& node, const Rect& area, std::vector<Text>& found) {
  if (!node->isDrawn()) return;
  if (const auto* text = std::get_if<TextContent>(&node->content)) {
    if (!text->text.empty() && Text(node).bounds().overlaps(area)) found.emplace_back(node);
  }
  for (const auto& child : node->children) findTexts(child, area, found);
}

int countBelow(const NodeData& node) {
  int count = 0;
  for (const auto& child : node.children) count += 1 + countBelow(*child);
  return count;
}

}  // namespace

Stage::Stage(const Loop& loop, Assets& assets, Typefaces& typefaces)
    : assets(assets), typefaces(typefaces), loop(loop), rootNode(std::make_shared<NodeData>(*this, GroupContent{})) {
  // The layers are declared before `rootNode`, so they can only be filled once it exists. Their
  // order here is their order in the tree.
  for (Group* layer : {&scenes, &top, &alerts}) *layer = Group(rootNode).addGroup();
}

Duration Stage::now() const { return loop.now(); }

std::vector<Node> Stage::nodesAt(Point point) const {
  std::vector<Node> found;
  findAt(*rootNode, point, found);
  return found;
}

std::vector<Text> Stage::textsShown(const Rect& area) const {
  std::vector<Text> found;
  findTexts(rootNode, area, found);
  return found;
}

int Stage::nodeCount() const {
  int count = 0;
  // Leaves out the root and the layers themselves: one group with two texts in it counts as 3.
  for (const auto& layer : rootNode->children) count += countBelow(*layer);
  return count;
}

}  // namespace ossivar
