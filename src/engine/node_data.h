// The nodes behind the handles. Only the engine includes this: to build the tree, to search it and to draw it.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/node.h"
#include "engine/time.h"

namespace ossivar {

class Stage;

struct GroupContent {};

struct ImageContent {
  const Asset* image;
  Size size;
};

/// A sprite keeps no frame counter: its frame follows from the clock, so an undrawn one costs nothing.
struct SpriteContent {
  SpriteSet set;
  const Asset* image;
  const Sequence* sequence;
  Duration started;

  std::optional<int> frameNumber(Duration now) const;
  /// Null for a sequence without frames.
  const SheetFrame* frame(Duration now) const;
};

struct TextContent {
  std::string text;
  TextStyle style;
  TextLayout layout;
};

/// A circle is the square whose corner radius is half its side.
struct ShapeContent {
  Size size;
  double cornerRadius = 0;
  double strokeWidth = 0;
  Color strokeColor = transparent;
};

struct CanvasContent {
  struct Painted {
    Stamp stamp;
    double strength;       ///< What the fades have left of it, 0 to 1.
    std::uint64_t serial;  ///< Rises by one with every stamp painted into this canvas.
  };

  Size size;
  std::vector<Stamp> waiting = {};
  std::vector<Painted> painted = {};  ///< Oldest first.
  std::uint64_t lastSerial = 0;
  std::uint64_t revision = 0;  ///< Rises whenever the picture changes.
};

struct BatchContent {
  std::vector<Speck> specks;
};

struct NodeData : NodeState, std::enable_shared_from_this<NodeData> {
  using Content =
      std::variant<GroupContent, ImageContent, SpriteContent, TextContent, ShapeContent, CanvasContent, BatchContent>;
  struct Mask {
    const Asset* image;
    Size size;
  };

  NodeData(Stage& stage, Content content) : stage(stage), content(std::move(content)) {}

  /// From its own coordinates to its parent's.
  Transform transform() const;
  /// From its own coordinates to the content area's.
  Transform contentTransform() const;
  /// What it covers in its own coordinates, anchor applied; none for a group or a batch.
  std::optional<Rect> box() const;
  bool isDrawn() const { return visible && alpha > 0; }

  Stage& stage;
  Content content;
  std::optional<Mask> mask;
  std::vector<const Asset*> prefetched;  ///< Pictures it is about to show.
  NodeData* parent = nullptr;
  std::vector<std::shared_ptr<NodeData>> children;  ///< Back to front.
};

}  // namespace ossivar
