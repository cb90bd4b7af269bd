/*
 * Turns quads into vertices grouped by drawing state. A quad enters through add, which trims it or
 * drops it, then append has runFor pick a run and writes six vertices there. A fade goes straight
 * to append, as it has no ink or colour to be judged by. Runs are drawn in list order, so a quad
 * may join an earlier run just when passing the later ones changes nothing.
 */
#include "engine/platform/draw_list.h"

#include <algorithm>

namespace ossivar {
namespace {

/// Less opacity than this cannot change an 8-bit pixel.
constexpr double faintest = 0.5 / 255;

DrawList::Mix mixFor(const Paint& paint) {
  using Mix = DrawList::Mix;
  switch (paint.blend) {
    // Replace lets add discard what lies beneath, so it takes both a shader without transparency
    // and full alpha.
    case Blend::Normal: return paint.opaque && paint.color.a >= 1 ? Mix::Replace : Mix::Over;
    case Blend::Add: return Mix::Over;
    case Blend::Screen: return Mix::Screen;
    case Blend::Multiply: return Mix::Multiply;
    case Blend::DestinationIn: return Mix::KeepInside;
  }
  return Mix::Over;
}

// Colours are premultiplied: red 1 at alpha 0.5 becomes 0.5. Add keeps that 0.5 but gives alpha 0,
// so Over hides nothing below and the light is summed.
std::array<float, 4> tintFor(const Paint& paint) {
  const auto unit = [](double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); };
  const float alpha = unit(paint.color.a);
  return {unit(paint.color.r) * alpha, unit(paint.color.g) * alpha, unit(paint.color.b) * alpha,
          paint.blend == Blend::Add ? 0 : alpha};
}

std::array<float, 2> floats(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

}  // namespace

void DrawList::add(const Transform& map, const Rect& rect, const Rect& uv, const Paint& paint) {
  const bool erases = paint.blend == Blend::DestinationIn;  // where it is transparent
  if (paint.color.a < faintest && !erases) return;
  const Rect inkedUv = paint.ink && !erases ? uv.within(*paint.ink) : uv;
  if (paint.ink && inkedUv.isEmpty()) return;
  // Cuts the quad in step with its coordinates: if uv runs 0 to 1 over a rect 0 to 100 wide and
  // the ink spans 0.25 to 0.75, 25 to 75 remains.
  const Rect inked = inkedUv == uv ? rect : stretching(uv, rect)(inkedUv);
  const Rect covered = map(inked);
  if (!canShow(covered)) return;

  const Mix mix = mixFor(paint);
  // Edges are compared as whole pixels, so -0.2 to 99.8 fills a target 0 to 100 wide. A clip
  // smaller than the target fails the test, and earlier runs stay.
  if (mix == Mix::Replace && isUpright(map) && rounded(covered).within(clip) == target) {
    background.reset();
    runs.clear();
  }
  append({paint.shader, paint.texture, mix, paint.strength, clip}, map, inked, inkedUv,
         {{}, {}, tintFor(paint), paint.frame, paint.detail});
}

void DrawList::fade(double keep, double loss) {
  const auto taken = static_cast<float>(loss);
  append({Shader::Solid, nullptr, Mix::Subtract, keep, clip}, {}, target, {},
         {{}, {}, {taken, taken, taken, taken}, {}, {}});
}

void DrawList::append(const State& state, const Transform& map, const Rect& rect, const Rect& uv, Vertex vertex) {
  const Rect bounds = map(rect);
  const bool additive = state.mix == Mix::Over && vertex.tint[3] == 0;
  Run& run = runFor(state, bounds, additive);
  run.bounds = run.bounds.joined(bounds);
  run.tinted |= vertex.tint != std::array<float, 4>{1, 1, 1, 1};
  run.additive &= additive;

  struct Corner {
    bool right, bottom;
  };
  constexpr std::array<Corner, 6> corners{
      {{false, false}, {true, false}, {false, true}, {false, true}, {true, false}, {true, true}}};
  for (const Corner corner : corners) {
    const auto of = [corner](const Rect& r) {
      return Point{corner.right ? r.right : r.left, corner.bottom ? r.bottom : r.top};
    };
    vertex.position = floats(map(of(rect)));
    vertex.uv = floats(of(uv));
    run.vertices.push_back(vertex);
  }
}

DrawList::Run& DrawList::runFor(const State& state, const Rect& bounds, bool additive) {
  const auto screens = [](const State& of) { return of.mix == Mix::Screen && of.strength >= 1; };
  // Searches from the newest run back. With runs A at 0 to 10 and B at 20 to 30, a quad in A's
  // state at 5 to 8 passes B and joins A; at 25 to 28 it meets B and needs a new run.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (run->state == state) return *run;
    // Sums, and screens at full strength, give the same result in either order, so overlap does
    // not matter between them.
    const bool commutes = (additive && run->additive) || (screens(state) && screens(run->state));
    if (!commutes && run->bounds.overlaps(bounds)) break;
  }
  return runs.emplace_back(Run{state, bounds});
}

Transform stretching(const Rect& from, const Rect& to) {
  // Divides by the size of from, which must not be empty.
  const double across = to.width() / from.width(), down = to.height() / from.height();
  return {across, 0, 0, down, to.left - from.left * across, to.top - from.top * down};
}

double magnification(const Transform& map) {
  return std::sqrt(std::max(map.a * map.a + map.b * map.b, map.c * map.c + map.d * map.d));
}

Rect rounded(const Rect& rect) {
  return {std::round(rect.left), std::round(rect.top), std::round(rect.right), std::round(rect.bottom)};
}

}  // namespace ossivar
