// Draws a display tree with OpenGL ES 2, and changes nothing of it. A renderer belongs to one GL context, which must
// be current whenever it is used or destroyed, and to one engine, whose pictures it caches.
//
// It is written for renderers that pay for every pixel: see DrawList for what is left out, and Shader for the rest.
#pragma once

#include <map>

#include "engine/platform/canvas_backing.h"
#include "engine/platform/glyph_cache.h"

namespace ossivar {

class Engine;
struct Screen;

/// From content coordinates to the pixels of a surface, which shows what the screen does, letterboxed and centred.
Transform contentToPixels(const Screen& screen, Size surface);

class Renderer {
 public:
  Renderer(const Engine& engine, InstalledTypefaces& typefaces) : engine(engine), glyphs(typefaces) {}

  /// Draws the current frame into the context's own surface, which is that many pixels large.
  void draw(Size surface);

  /// Of the last frame.
  int drawCalls() const { return gpu.drawCalls; }
  std::size_t textureBytes() const;

 private:
  /// What a node hands down to its content and its children.
  struct Placement {
    DrawList& list;
    Transform map;
    Color color;
    Blend blend;
  };

  /// The part of a texture to show, and where.
  struct Cutting {
    const Asset& file;
    Rect rect, uv;
    PictureCache::Kind kind;
  };

  void addTree(DrawList& list, const Transform& map);
  void addNode(const NodeData& node, const Placement& parent);
  /// The view of a scene that a scene change is bringing in, which may be transparent or off the screen.
  bool isArriving(const NodeData& node) const;
  void prefetchWithin(const NodeData& node, const Transform& map);
  /// The finer picture to show an enlarged frame from, if it has one.
  const Asset* closeUpOf(const NodeData& node, const SheetFrame& frame, const Transform& map) const;
  void addMasked(const NodeData& node, const Placement& at);
  void addContent(const NodeData& node, const Placement& at);
  void add(const NodeData& node, const GroupContent& group, const Placement& at);
  void add(const NodeData& node, const ImageContent& image, const Placement& at);
  void add(const NodeData& node, const SpriteContent& sprite, const Placement& at);
  void add(const NodeData& node, const TextContent& text, const Placement& at);
  void add(const NodeData& node, const ShapeContent& shape, const Placement& at);
  void add(const NodeData& node, const CanvasContent& canvas, const Placement& at);
  void add(const NodeData& node, const BatchContent& batch, const Placement& at);
  void addPicture(const Cutting& cutting, const Placement& at, Effect filter = Effect::None, double strength = 0);
  void addLetters(const TextContent& text, GlyphCache::Layer layer, const Placement& at);

  const Engine& engine;
  Gpu gpu;
  PictureCache pictures{gpu};
  GlyphCache glyphs;
  /// Only the canvases that showed something in the last frame keep their pixels.
  using Backings = std::map<std::weak_ptr<const NodeData>, CanvasBacking, std::owner_less<>>;
  Backings canvases, earlierCanvases;
};

}  // namespace ossivar
