/*
 * Builds, edits and measures the display tree. Each group owns its children through a list in
 * back-to-front order, and each child points back at its parent; attach and detach keep the two in
 * step. Handles reach a node through a checked pointer, and typed handles then read the matching
 * alternative of its content. Positions and boxes are worked out on request by combining
 * transforms up or down the tree, so nothing cached has to be renewed after a move.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/fault.h"
#include "engine/node_data.h"
#include "engine/stage.h"

namespace ossivar {
namespace {

/// Below this a stamp cannot change an 8-bit pixel.
constexpr double faintestStamp = 1.0 / 255;

// The handle's class must match the content that add stored with it; std::get throws on any other
// alternative.
template <class Content>
Content& contentOf(const Node& node) {
  return std::get<Content>(node.data().content);
}

auto placeAmongSiblings(NodeData& node) {
  if (!node.parent) throw Fault("the root of the display tree cannot be moved or removed");
  return std::ranges::find(node.parent->children, &node, &std::shared_ptr<NodeData>::get);
}

// Taking the owner out before erasing its place keeps the node alive. Its parent pointer still
// names the old group, so the caller must drop the owner or pass it to attach.
std::shared_ptr<NodeData> detach(NodeData& node) {
  const auto place = placeAmongSiblings(node);
  std::shared_ptr<NodeData> owner = std::move(*place);
  node.parent->children.erase(place);
  return owner;
}

// The answer refers into the child list and holds only until that list changes.
const std::shared_ptr<NodeData>& attach(NodeData& group, std::shared_ptr<NodeData> node) {
  node->parent = &group;
  return group.children.emplace_back(std::move(node));
}

template <class Handle>
Handle add(const Group& group, NodeData::Content content) {
  NodeData& parent = group.data();
  return Handle(attach(parent, std::make_shared<NodeData>(parent.stage, std::move(content))));
}

/// The box around a node and everything below it, after `map`.
std::optional<Rect> extent(const NodeData& node, const Transform& map) {
  // A node with a box answers for itself; only one without a box is measured by its children.
  // Hidden children count too, while an empty group adds nothing.
  if (const auto box = node.box()) return map(*box);
  std::optional<Rect> all;
  for (const auto& child : node.children)
    if (const auto part = extent(*child, map * child->transform())) all = all ? all->joined(*part) : *part;
  return all;
}

const Sequence& sequenceOf(const SpriteSet& set, std::string_view name) {
  const Sequence* sequence = set.find(name);
  if (!sequence) throw Fault("no sequence '" + std::string(name) + "' in " + set->image);
  return *sequence;
}

struct SizeOfContent {
  std::optional<Size> operator()(const GroupContent&) const { return std::nullopt; }
  std::optional<Size> operator()(const BatchContent&) const { return std::nullopt; }
  std::optional<Size> operator()(const TextContent& text) const { return text.layout.size; }
  std::optional<Size> operator()(const SpriteContent& sprite) const {
    const SheetFrame* frame = sprite.frame(now);
    // A sprite without a frame still has a box, of zero size, unlike a group, which has none.
    return frame ? Size{frame->logicalWidth(), frame->logicalHeight()} : Size{};
  }
  std::optional<Size> operator()(const auto& content) const { return content.size; }

  Duration now;
};

}  // namespace

std::optional<int> SpriteContent::frameNumber(Duration now) const {
  const std::vector<int>& frames = sequence->frames;
  if (frames.empty()) return std::nullopt;
  if (sequence->time <= 0ms) return frames.front();
  // The tolerance lets a step that lands a rounding error short of a frame boundary show the new
  // frame.
  const double passes = (now - started + timeTolerance) / sequence->time;
  if (sequence->loopCount > 0 && passes >= sequence->loopCount) return frames.back();
  // Four frames over 800 ms, seen 500 ms after the start, give 0.625 passes; times four that is
  // 2.5, so index 2, the third frame. The remainder wraps later passes round to the first frame.
  return frames[static_cast<size_t>(passes * static_cast<double>(frames.size())) % frames.size()];
}

const SheetFrame* SpriteContent::frame(Duration now) const {
  const std::optional<int> number = frameNumber(now);
  // Frame numbers count from 1, the list from 0; a number outside the sheet makes at throw.
  return number ? &set->sheet.frames.at(*number - 1) : nullptr;
}

Transform NodeData::transform() const {
  if (rotation == 0) return {xScale, 0, 0, yScale, x, y};
  const double cos = std::cos(radians(rotation)), sin = std::sin(radians(rotation));
  // Scales first, then turns, then moves. At 90 degrees and scale 1 the point (1, 0) goes to (0,
  // 1), which is clockwise because y points down.
  return {cos * xScale, sin * xScale, -sin * yScale, cos * yScale, x, y};
}

Transform NodeData::contentTransform() const { return parent ? parent->contentTransform() * transform() : transform(); }

std::optional<Rect> NodeData::box() const {
  const std::optional<Size> size = std::visit(SizeOfContent{stage.now()}, content);
  if (!size) return std::nullopt;
  // The box is centred on the origin and then shifted by the anchor: at width 100, anchor 0 puts
  // the centre at 50 and the box from 0 to 100, while anchor 0.5 leaves it from -50 to 50.
  return Rect::centred(*size, {(0.5 - anchorX) * size->width, (0.5 - anchorY) * size->height});
}

Node::Node(const std::shared_ptr<NodeData>& data) : life(data), state(data.get()) {}

void Node::faultGone() { throw Fault("use of a display node that was removed or never made"); }

// Going through the arrow operator gives every user of data the check for a node that is gone.
NodeData& Node::data() const { return *static_cast<NodeData*>(operator->()); }

void Node::remove() const {
  // The owner that detach returns is dropped here, so the node dies after it has left its parent's
  // list, unless something else holds it.
  if (*this) detach(data());
}

void Node::toFront() const {
  NodeData& node = data();
  const auto place = placeAmongSiblings(node);
  // Rotating keeps the others in order: with A, B and C, bringing B to the front gives A, C, B.
  std::rotate(place, place + 1, node.parent->children.end());
}

void Node::toBack() const {
  NodeData& node = data();
  const auto place = placeAmongSiblings(node);
  std::rotate(node.parent->children.begin(), place, place + 1);
}

Group Node::parent() const { return data().parent ? Group(data().parent->shared_from_this()) : Group(); }

void Node::setPosition(Point position) const {
  (*this)->x = position.x;
  (*this)->y = position.y;
}

void Node::setScale(double xScale, double yScale) const {
  (*this)->xScale = xScale;
  (*this)->yScale = yScale;
}

void Node::setMask(std::string_view image) const {
  Assets& assets = data().stage.assets;
  data().mask = NodeData::Mask{&assets.get(image), assets.pictureSize(image)};
}

Size Node::size() const {
  // The identity map leaves out the node's own transform but keeps those of its children.
  const Rect box = extent(data(), {}).value_or(Rect{});
  return {box.width(), box.height()};
}

Rect Node::bounds() const {
  // Something without an extent, such as an empty group, answers a rectangle of zero size at its
  // origin.
  return extent(data(), data().contentTransform()).value_or(Rect::centred({}, localToContent()));
}

Point Node::localToContent(Point local) const { return data().contentTransform()(local); }

Point Node::contentToLocal(Point content) const { return data().contentTransform().inverse()(content); }

bool Node::isShown() const {
  for (const NodeData* node = &data(); node; node = node->parent)
    if (!node->isDrawn()) return false;
  return true;
}

const std::string& Image::file() const { return contentOf<ImageContent>(*this).image->name; }

void Sprite::play(std::string_view sequence) const {
  auto& sprite = contentOf<SpriteContent>(*this);
  // An unknown name throws before anything is assigned, so the old sequence plays on. A known one
  // restarts even when it is already playing.
  sprite.sequence = &sequenceOf(sprite.set, sequence);
  sprite.started = data().stage.now();
}

bool Sprite::hasSequence(std::string_view sequence) const { return contentOf<SpriteContent>(*this).set.find(sequence); }

const std::string& Sprite::sequence() const { return contentOf<SpriteContent>(*this).sequence->name; }

std::optional<int> Sprite::frame() const { return contentOf<SpriteContent>(*this).frameNumber(data().stage.now()); }

void Text::setText(std::string_view utf8) const {
  auto& content = contentOf<TextContent>(*this);
  if (content.text == utf8) return;
  content.text = utf8;
  // The layout must follow the text, because the node's box takes its size from it.
  content.layout = layOut(content.text, content.style, data().stage.typefaces);
}

const std::string& Text::text() const { return contentOf<TextContent>(*this).text; }

Shape Shape::stroked(double width, Color color) const {
  auto& shape = contentOf<ShapeContent>(*this);
  shape.strokeWidth = width;
  shape.strokeColor = color;
  return *this;
}

void Canvas::stamp(const Stamp& stamp) const { contentOf<CanvasContent>(*this).waiting.push_back(stamp); }

void Canvas::refresh(double keep) const {
  auto& canvas = contentOf<CanvasContent>(*this);
  // An empty canvas keeps its revision; any other refresh raises it, even when keep is 1.
  if (canvas.waiting.empty() && canvas.painted.empty()) return;
  for (const Stamp& stamp : canvas.waiting) canvas.painted.push_back({stamp, 1, ++canvas.lastSerial});
  canvas.waiting.clear();
  // Stamps painted just above fade in the same call. With a keep of 0.5 a stamp falls to 1/256 at
  // its eighth refresh, below the limit of 1/255, and is dropped.
  for (auto& painted : canvas.painted) painted.strength *= keep;
  std::erase_if(canvas.painted, [](const auto& painted) { return painted.strength < faintestStamp; });
  ++canvas.revision;
}

int Canvas::stampCount() const {
  const auto& canvas = contentOf<CanvasContent>(*this);
  return static_cast<int>(canvas.waiting.size() + canvas.painted.size());
}

std::vector<Speck>& Batch::specks() const { return contentOf<BatchContent>(*this).specks; }

Group Group::addGroup() const { return add<Group>(*this, GroupContent{}); }

Image Group::addImage(std::string_view file, Size size) const {
  return add<Image>(*this, ImageContent{&data().stage.assets.get(file), size});
}

void Group::prefetch(std::string_view image) const { data().prefetched.push_back(&data().stage.assets.get(image)); }

Image Group::addImage(std::string_view file) const { return addImage(file, data().stage.assets.pictureSize(file)); }

Sprite Group::addSprite(const SpriteSet& set, std::string_view sequence) const {
  if (!set) throw Fault("a sprite needs a sprite set");
  Stage& stage = data().stage;
  // The set is looked up for the sequence before add runs, so an unknown name throws and leaves
  // the group as it was.
  return add<Sprite>(*this, SpriteContent{set, &stage.assets.get(set->image), &sequenceOf(set, sequence), stage.now()});
}

Text Group::addText(std::string_view utf8, const TextStyle& style) const {
  TextContent text{std::string(utf8), style, layOut(utf8, style, data().stage.typefaces)};
  return add<Text>(*this, std::move(text)).colored(style.color);
}

// A circle is a square with corners as round as they can be: radius 20 gives 40 by 40 with a
// corner radius of 20.
Shape Group::addCircle(double radius) const { return addRect({2 * radius, 2 * radius}, radius); }

Shape Group::addRect(Size size, double cornerRadius) const {
  return add<Shape>(*this, ShapeContent{size, cornerRadius});
}

Canvas Group::addCanvas(Size size) const { return add<Canvas>(*this, CanvasContent{size}); }

Batch Group::addBatch() const { return add<Batch>(*this, BatchContent{}); }

void Group::insert(const Node& node) const {
  NodeData& moved = node.data();
  // Walks from this group to the root before anything is detached, so a refused insert changes
  // nothing. Without it a group could end up owning itself through its descendants, cut off from
  // the tree.
  for (const NodeData* above = &data(); above; above = above->parent)
    if (above == &moved) throw Fault("a group cannot be inserted into itself");
  attach(data(), detach(moved));
}

std::vector<Node> Group::children() const {
  std::vector<Node> handles;
  // The handles are a copy of the list, so a caller may remove or reorder nodes while walking
  // them.
  for (const auto& child : data().children) handles.emplace_back(child);
  return handles;
}

}  // namespace ossivar
