// Handles to the nodes of the display tree. The tree owns its nodes; a handle is a cheap value that knows when its
// node is gone, and then tests false. Removing or animating a gone node does nothing; any other use is a fault.
//
//   Sprite hand = view.addSprite(art, "skeletonhand").at(400, 900).scaled(3);
//   hand->blend = Blend::Add;
//
// A node lies in its parent's coordinates and is anchored at its centre unless told otherwise. A group has no box
// of its own, so anchors do not apply to it: it turns and scales about its origin.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/sheet.h"
#include "engine/typefaces.h"

namespace ossivar {

struct Asset;
struct NodeData;
class Group;

enum class Blend { Normal, Add, Screen, Multiply, DestinationIn };

/// A procedural fill (for shapes and stamps) or a filter (for pictures).
enum class Effect {
  None,
  Sunbeams,      ///< Fill: rays of light from the centre.
  LensHalo,      ///< Fill: a ring of light whose pattern varies with the effect value, its seed.
  FrostedGlass,  ///< Filter: a blur whose strength is the effect value, 0 to 10.
  Vignette,      ///< Filter: darkens towards the corners.
  Desaturate,    ///< Filter: takes the colour out.
};

/// What game code may read and write directly, through a handle's `->`.
struct NodeState {
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;                  ///< Degrees, clockwise.
  double alpha = 1;                     ///< Multiplies down the tree.
  double anchorX = 0.5, anchorY = 0.5;  ///< The point of the node's box that stands at (x, y), 0 to 1.
  bool visible = true;
  Color color = white;  ///< Tint of a picture, fill of a shape, colour of a text.
  Blend blend = Blend::Normal;
  Effect effect = Effect::None;
  double effectValue = 0;
  bool touchableWhenHidden = false;
  std::optional<Rect> touchArea;  ///< In its own coordinates; replaces its box, or a group's children, for touches.
  std::optional<Rect> clip;       ///< In its own coordinates; nothing of it shows or takes touches outside.
};

class Node {
 public:
  Node() = default;
  explicit Node(const std::shared_ptr<NodeData>& data);

  explicit operator bool() const { return !life.expired(); }
  NodeState* operator->() const {
    if (life.expired()) faultGone();
    return state;
  }
  /// Two handles are equal when they were made for the same node, gone or not.
  bool operator==(const Node& other) const { return !life.owner_before(other.life) && !other.life.owner_before(life); }

  /// Removes the node and all below it, with their transitions, listeners, touch focus and bodies.
  void remove() const;
  void toFront() const;
  void toBack() const;
  Group parent() const;

  Point position() const { return {(*this)->x, (*this)->y}; }
  void setPosition(Point position) const;
  void moveBy(Point step) const { setPosition(position() + step); }
  void setScale(double scale) const { setScale(scale, scale); }
  void setScale(double xScale, double yScale) const;
  /// Shows the node only where that picture, centred on its origin, is bright.
  void setMask(std::string_view image) const;

  /// The size before its own scale and rotation; of a group, the extent of its children.
  Size size() const;
  double width() const { return size().width; }
  double height() const { return size().height; }
  /// The upright box it covers on screen, in content coordinates.
  Rect bounds() const;
  Point localToContent(Point local = {}) const;
  Point contentToLocal(Point content) const;
  /// Neither it nor any group above it is hidden or fully transparent.
  bool isShown() const;

  /// The node itself, for the engine's own use.
  NodeData& data() const;

 private:
  [[noreturn]] static void faultGone();

  std::weak_ptr<NodeData> life;
  NodeState* state = nullptr;
};

/// Setters that return the handle, so that a node is made and placed in one statement.
template <class Handle>
class Placeable : public Node {
 public:
  using Node::Node;

  Handle at(Point position) const { return setPosition(position), self(); }
  Handle at(double x, double y) const { return at(Point{x, y}); }
  Handle scaled(double scale) const { return scaled(scale, scale); }
  Handle scaled(double xScale, double yScale) const { return setScale(xScale, yScale), self(); }
  Handle rotated(double degrees) const { return (*this)->rotation = degrees, self(); }
  Handle anchored(double x, double y) const { return (*this)->anchorX = x, (*this)->anchorY = y, self(); }
  Handle withAlpha(double alpha) const { return (*this)->alpha = alpha, self(); }
  Handle hidden() const { return (*this)->visible = false, self(); }
  Handle colored(Color color) const { return (*this)->color = color, self(); }
  Handle blended(Blend blend) const { return (*this)->blend = blend, self(); }
  Handle withEffect(Effect effect, double value = 0) const {
    return (*this)->effect = effect, (*this)->effectValue = value, self();
  }

 private:
  Handle self() const { return static_cast<const Handle&>(*this); }
};

class Image : public Placeable<Image> {
 public:
  using Placeable::Placeable;
  /// The asset it shows, as game code names it.
  const std::string& file() const;
};

class Sprite : public Placeable<Sprite> {
 public:
  using Placeable::Placeable;
  /// Selects a sequence and plays it from its first frame. An unknown name is a fault.
  void play(std::string_view sequence) const;
  bool hasSequence(std::string_view sequence) const;
  const std::string& sequence() const;
  /// The number in the sheet of the frame on show; none for a sequence without frames.
  std::optional<int> frame() const;
};

class Text : public Placeable<Text> {
 public:
  using Placeable::Placeable;
  void setText(std::string_view utf8) const;
  void setText(int number) const { setText(std::to_string(number)); }
  const std::string& text() const;
};

/// A circle or a rectangle, filled with the node's colour and effect.
class Shape : public Placeable<Shape> {
 public:
  using Placeable::Placeable;
  /// Adds a line centred on its edge.
  Shape stroked(double width, Color color) const;
};

/// A disc of light to be painted into a canvas, in the canvas's coordinates.
struct Stamp {
  Point centre;
  double radius = 0;
  Effect effect = Effect::Sunbeams;
  double effectValue = 0;
  Blend blend = Blend::Normal;
  Color color = white;
};

/// A transparent surface that keeps what is painted into it until it has been faded away.
class Canvas : public Placeable<Canvas> {
 public:
  using Placeable::Placeable;
  /// The stamp shows from the next refresh on.
  void stamp(const Stamp& stamp) const;
  /// Paints the waiting stamps, then multiplies the whole picture by `keep`, as a destination-in rectangle does.
  void refresh(double keep = 1) const;
  /// Stamps that are waiting or have not yet faded to nothing.
  int stampCount() const;
};

/// One picture of a batch.
struct Speck {
  const Asset* image = nullptr;
  Point position;
  Size size;             ///< Already scaled.
  double anchorY = 0.5;  ///< Across, a speck is always anchored at its middle.
  double rotation = 0;
  Color color = white;  ///< Tint and opacity.
  Blend blend = Blend::Normal;
};

/// Many small pictures in one node, drawn in order. It takes no touches.
class Batch : public Placeable<Batch> {
 public:
  using Placeable::Placeable;
  std::vector<Speck>& specks() const;
};

/// Each `add` makes a node at the group's origin, on top of what the group holds.
class Group : public Placeable<Group> {
 public:
  using Placeable::Placeable;

  Group addGroup() const;
  Image addImage(std::string_view file, Size size) const;
  /// At the picture's natural size.
  Image addImage(std::string_view file) const;
  /// Playing that sequence.
  Sprite addSprite(const SpriteSet& set, std::string_view sequence) const;
  Text addText(std::string_view utf8, const TextStyle& style) const;
  Shape addCircle(double radius) const;
  Shape addRect(Size size, double cornerRadius = 0) const;
  Canvas addCanvas(Size size) const;
  Batch addBatch() const;

  /// Moves a node here, on top. It keeps its x and y, which now count from this group's origin.
  void insert(const Node& node) const;
  /// Back to front.
  std::vector<Node> children() const;
  /// Says that the group is about to show that picture, so that a window has it ready before it is first drawn. For
  /// as long as the group lives; nothing but drawing reads it.
  void prefetch(std::string_view image) const;
};

}  // namespace ossivar
