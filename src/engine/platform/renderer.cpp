/*
 * Walks the display tree and turns each part that can be seen into textured quads on a draw list,
 * which the GPU then draws in one go. Map, colour and blend are handed down by value, but the list
 * is shared by reference, so its clip must be put back after each node. Masks are the exception to
 * drawing at the end: their layers are rendered during the walk. If the walk met pictures that are
 * not whole, they are finished and the whole tree is walked again, so a walk must be repeatable
 * within a frame.
 */
#include "engine/platform/renderer.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/platform/fills.h"

namespace ossivar {
namespace {

/// How far frosted glass scatters for each step of its strength, in the picture's units.
constexpr double frostReach = 1.4;

Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

Transform shift(double x, double y) { return {1, 0, 0, 1, x, y}; }

Rect boxOf(const NodeData& node) { return node.box().value_or(Rect{}); }

Shader shaderFor(Effect filter) {
  switch (filter) {
    case Effect::FrostedGlass: return Shader::FrostedGlass;
    case Effect::Vignette: return Shader::Vignette;
    case Effect::Desaturate: return Shader::Desaturate;
    default: return Shader::Picture;
  }
}

}  // namespace

// The smaller ratio wins, so all of the visible part fits. With 100 by 50 units centred on (50,
// 25) and a surface of 400 by 300, the scale is min(4, 6) = 4 and the origin (0, 50), which leaves
// bars of 50 pixels above and below.
Transform contentToPixels(const Screen& screen, Size surface) {
  const Rect seen = screen.visible();
  const double scale = std::min(surface.width / seen.width(), surface.height / seen.height());
  const Point origin = Point{surface.width / 2, surface.height / 2} - seen.centre() * scale;
  return {scale, 0, 0, scale, origin.x, origin.y};
}

void Renderer::draw(Size surface) {
  constexpr double roundingError = 1e-9;
  const Transform map = contentToPixels(engine.screen, surface);
  // The scale is a quotient and may land a hair under the threshold that it should meet, hence the
  // allowance.
  pictures.beginFrame(engine.now(), map.a + roundingError >= engine.screen.doubleResolutionScale, surface);
  // Last frame's canvases step aside here, and the walk takes back those it shows. What is left
  // over is freed after drawing.
  earlierCanvases = std::exchange(canvases, {});

  DrawList list({0, 0, surface.width, surface.height}, black);
  addTree(list, map);
  if (pictures.waiting()) {
    // Its new pictures have been decoding side by side since they were met; the frame shows them whole.
    pictures.finishWanted();
    // The first walk's quads must go, or they would be drawn twice.
    list.runs.clear();
    addTree(list, map);
  }
  pictures.uploadSome();
  gpu.drawToScreen(list);
  earlierCanvases.clear();
}

void Renderer::addTree(DrawList& list, const Transform& map) {
  gpu.drawCalls = 0;
  list.clip = rounded(map(engine.screen.visible()));
  addNode(engine.stage.root(), {list, map, white, Blend::Normal});
}

std::size_t Renderer::textureBytes() const {
  std::size_t total = pictures.bytes() + glyphs.bytes();
  for (const auto& [canvas, backing] : canvases) total += backing.bytes();
  return total;
}

void Renderer::addNode(const NodeData& node, const Placement& parent) {
  if (!node.visible) return;
  // This comes before the test below, since an arriving view may still be transparent and would be
  // turned away there.
  if (isArriving(node)) prefetchWithin(node, parent.map * node.transform());
  // A scale of zero leaves nothing to see, and a map that cannot be inverted, which canvases need.
  if (!node.isDrawn() || node.xScale == 0 || node.yScale == 0) return;
  for (const Asset* asset : node.prefetched) pictures.prefetch(*asset);
  Placement at{parent.list, parent.map * node.transform(), parent.color,
               node.blend == Blend::Normal ? parent.blend : node.blend};
  at.color.a *= std::min(node.alpha, 1.0);

  // Siblings share this list, so the clip is restored below. A node's own clip is cut to the outer
  // one and can never widen it.
  const Rect outerClip = at.list.clip;
  if (node.clip) at.list.clip = rounded(at.map(*node.clip)).within(outerClip);
  if (!at.list.clip.isEmpty()) node.mask ? addMasked(node, at) : addContent(node, at);
  at.list.clip = outerClip;
}

bool Renderer::isArriving(const NodeData& node) const {
  const Scene* arriving = engine.scenes.isChanging() ? engine.scenes.current() : nullptr;
  return arriving && &arriving->view.data() == &node;
}

// What it will show once it has arrived: the parts that are neither hidden nor transparent, wherever they lie.
void Renderer::prefetchWithin(const NodeData& node, const Transform& map) {
  for (const Asset* asset : node.prefetched) pictures.prefetch(*asset);
  if (node.mask) pictures.prefetch(*node.mask->image);
  if (const auto* image = std::get_if<ImageContent>(&node.content)) pictures.prefetch(*image->image);
  if (const auto* sprite = std::get_if<SpriteContent>(&node.content)) {
    const SheetFrame* frame = sprite->frame(engine.now());
    // Drawing makes the same choice, so the picture decoded early is the one asked for later if
    // frame and scale still agree. Without a frame, the sheet is fetched.
    const Asset* closeUp = frame ? closeUpOf(node, *frame, map) : nullptr;
    pictures.prefetch(closeUp ? *closeUp : *sprite->image);
  }
  if (const auto* batch = std::get_if<BatchContent>(&node.content))
    for (const Speck& speck : batch->specks)
      if (speck.image) pictures.prefetch(*speck.image);
  for (const auto& child : node.children)
    if (child->isDrawn()) prefetchWithin(*child, map * child->transform());
}

const Asset* Renderer::closeUpOf(const NodeData& node, const SheetFrame& frame, const Transform& map) const {
  if (frame.closeUp.empty() || magnification(map) < engine.screen.doubleResolutionScale) return nullptr;
  return &node.stage.assets.get(frame.closeUp);
}

// The node is drawn into a layer of its own, which the mask then cuts.
void Renderer::addMasked(const NodeData& node, const Placement& at) {
  if (!node.mask) return;
  const Rect maskBox = Rect::centred(node.mask->size);
  // The layer covers just the visible part of the mask, in whole pixels: a mask from 100 to 300
  // under a clip that ends at 250 needs 150 columns.
  const Rect area = rounded(at.map(maskBox)).within(at.list.clip);
  if (area.isEmpty()) return;

  const auto layer = std::make_shared<Texture>(static_cast<int>(area.width()), static_cast<int>(area.height()));
  DrawList list(layer->area(), transparent);
  // The area's top left corner becomes the layer's origin.
  const Transform map = shift(-area.left, -area.top) * at.map;
  // Colour, alpha and blend wait until the finished layer is placed. Applied here, half
  // transparent children would show through one another.
  addContent(node, {list, map, white, Blend::Normal});

  // Drawn across the whole layer, since a turned mask does not reach the layer's corners.
  const auto cover = std::make_shared<Texture>(layer->width, layer->height);
  DrawList coverList(cover->area(), transparent);
  addPicture({*node.mask->image, maskBox, wholeTexture, PictureCache::Kind::Image},
             {coverList, map, white, Blend::Normal});
  gpu.drawInto(*cover, coverList);
  // The layer keeps as much as the mask is bright: white keeps all, black nothing. A mask picture
  // that is not whole adds nothing to the cover, so the layer comes out empty.
  list.add({}, list.target, wholeTexture, {Shader::Brightness, cover, white, Blend::DestinationIn});

  gpu.drawInto(*layer, list);
  at.list.add({}, area, wholeTexture, {Shader::Picture, layer, at.color, at.blend});
}

void Renderer::addContent(const NodeData& node, const Placement& at) {
  std::visit([&](const auto& content) { add(node, content, at); }, node.content);
}

void Renderer::add(const NodeData& node, const GroupContent&, const Placement& at) {
  const Placement inside{at.list, at.map, at.color * node.color, at.blend};
  for (const auto& child : node.children) addNode(*child, inside);
}

void Renderer::add(const NodeData& node, const ImageContent& image, const Placement& at) {
  addPicture({*image.image, boxOf(node), wholeTexture, PictureCache::Kind::Image},
             {at.list, at.map, at.color * node.color, at.blend}, node.effect, node.effectValue);
}

void Renderer::add(const NodeData& node, const SpriteContent& sprite, const Placement& at) {
  const SheetFrame* frame = sprite.frame(engine.now());
  if (!frame) return;
  const Rect box = boxOf(node);
  const SheetFrame::Trim trim = frame->trim.value_or(SheetFrame::Trim{});
  // A trimmed frame is put back where it lay in the untrimmed one: with the box's left at -50, a
  // sourceX of 10 and a width of 30, it spans -40 to -10.
  const Point corner{box.left + trim.sourceX, box.top + trim.sourceY};
  const Rect rect{corner.x, corner.y, corner.x + frame->width, corner.y + frame->height};
  const Placement tinted{at.list, at.map, at.color * node.color, at.blend};
  if (const Asset* closeUp = closeUpOf(node, *frame, at.map))
    return addPicture({*closeUp, rect, wholeTexture, PictureCache::Kind::Image}, tinted, node.effect, node.effectValue);
  // A sheet's "@2x" twin may be any multiple of its size, so frames are found by their share of it.
  const double width = sprite.set->sheet.sheetContentWidth, height = sprite.set->sheet.sheetContentHeight;
  // On a sheet 1024 units wide, a frame at 256 that is 128 wide spans 0.25 to 0.375, whatever the
  // texture's real width.
  const Rect uv{frame->x / width, frame->y / height, (frame->x + frame->width) / width,
                (frame->y + frame->height) / height};
  addPicture({*sprite.image, rect, uv, PictureCache::Kind::Sheet}, tinted, node.effect, node.effectValue);
}

void Renderer::add(const NodeData& node, const TextContent& text, const Placement& at) {
  const Rect box = boxOf(node);
  // Letters and their rims may reach out of the box, so it is grown by an em before the text is
  // given up as unseen.
  if (!at.list.canShow(at.map(box.grown(text.layout.em)))) return;
  const Transform map = at.map * shift(box.left, box.top);
  if (text.style.outline.a > 0)
    addLetters(text, GlyphCache::Layer::Rim, {at.list, map, at.color * text.style.outline, at.blend});
  addLetters(text, GlyphCache::Layer::Face, {at.list, map, at.color * node.color, at.blend});
}

void Renderer::add(const NodeData& node, const ShapeContent& shape, const Placement& at) {
  const Rect box = boxOf(node);
  addFilledBox(at.list, pictures, at.map, box, shape.cornerRadius,
               {at.color * node.color, at.blend, node.effect, node.effectValue});
  addOutline(at.list, at.map, box, shape.cornerRadius, shape.strokeWidth, {at.color * shape.strokeColor, at.blend});
}

void Renderer::add(const NodeData& node, const CanvasContent& canvas, const Placement& at) {
  if (canvas.painted.empty()) return;
  const Rect seen = at.map.inverse()(at.list.clip).within(boxOf(node));
  if (seen.isEmpty()) return;
  const std::weak_ptr<const NodeData> key = node.weak_from_this();
  // The backing moves without being copied. If there is none to take, the insertion does nothing
  // and the next line makes a new one; on a second walk, that line finds the one already moved.
  canvases.insert(earlierCanvases.extract(key));
  CanvasBacking& backing = canvases[key];
  backing.update(canvas, seen, magnification(at.map), gpu, pictures);
  backing.addTo(at.list, at.map, at.color * node.color, at.blend);
}

void Renderer::add(const NodeData& node, const BatchContent& batch, const Placement& at) {
  for (const Speck& speck : batch.specks) {
    if (!speck.image) continue;
    const Point turn = speck.rotation == 0 ? Point{1, 0} : Point::polar(1, radians(speck.rotation));
    const Transform place{turn.x, turn.y, -turn.y, turn.x, speck.position.x, speck.position.y};
    // The speck turns about its anchor. With an anchorY of 1 and a height of 40, the centre lies
    // at -20, so the rectangle ends exactly at the position.
    const Rect rect = Rect::centred(speck.size, {0, (0.5 - speck.anchorY) * speck.size.height});
    addPicture({*speck.image, rect, wholeTexture, PictureCache::Kind::Image},
               {at.list, at.map * place, at.color * node.color * speck.color,
                speck.blend == Blend::Normal ? at.blend : speck.blend});
  }
}

void Renderer::addPicture(const Cutting& cutting, const Placement& at, Effect filter, double strength) {
  const auto& [file, rect, uv, kind] = cutting;
  // Tested before the picture is asked for, so one outside the clip neither holds up the frame nor
  // counts as used.
  if (!at.list.canShow(at.map(rect))) return;
  const double scale = magnification(at.map);
  // The cache chooses by the size of the whole picture, not of the cutting: 100 units showing a
  // quarter of the width make 400, or 800 pixels at a scale of 2.
  const Size whole{std::abs(rect.width()) / uv.width(), std::abs(rect.height()) / uv.height()};
  Paint paint = pictures.paint(file, {whole.width * scale, whole.height * scale}, kind);
  if (!paint.texture) return;

  paint.color = at.color;
  paint.blend = at.blend;
  paint.shader = shaderFor(filter);
  // The blur spreads into the transparent margin, which the ink bounds would cut off.
  if (filter == Effect::FrostedGlass) paint.ink.reset();
  if (paint.shader != Shader::Picture) {
    // Half a texel inwards, so that smooth sampling at the frame's edge does not pick up its
    // neighbour on the sheet.
    const double insetX = 0.5 / paint.texture->width, insetY = 0.5 / paint.texture->height;
    paint.frame = {static_cast<float>(uv.left + insetX), static_cast<float>(uv.top + insetY),
                   static_cast<float>(uv.right - insetX), static_cast<float>(uv.bottom - insetY)};
    // The reach as a share of the texture: a strength of 5 gives 7 units, or 0.02 of a picture 350
    // wide. The map's scale is left out, so the blur grows with the picture.
    paint.detail = {static_cast<float>(strength * frostReach / whole.width),
                    static_cast<float>(strength * frostReach / whole.height)};
  }
  at.list.add(at.map, rect, uv, paint);
}

void Renderer::addLetters(const TextContent& text, GlyphCache::Layer layer, const Placement& at) {
  const double em = text.layout.em;
  const int size = GlyphCache::rasterSize(em * magnification(at.map));
  for (const TextLayout::Glyph& placed : text.layout.glyphs) {
    const GlyphCache::Glyph& glyph = glyphs.glyph(text.style.typeface, size, layer, placed.letter);
    // Glyph boxes are measured in ems: at an em of 20, a box 0.5 wide covers 10 units from the
    // pen. A glyph without a page adds no quad.
    if (glyph.page)
      at.list.add(at.map * Transform{em, 0, 0, em, placed.pen.x, placed.pen.y}, glyph.box, glyph.uv,
                  {Shader::Picture, glyph.page, at.color, at.blend});
  }
}

}  // namespace ossivar
