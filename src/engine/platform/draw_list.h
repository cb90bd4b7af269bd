// What is to be drawn into one target, as data: quads, gathered into as few runs as leave the picture unchanged. One
// draw call takes a run. Coordinates are the target's pixels, y down. As quads are added they are cut down to their
// ink, those that cannot show are dropped, and so is all that an opaque quad hides by covering the whole target.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/node.h"
#include "engine/platform/shaders.h"
#include "engine/platform/texture.h"

namespace ossivar {

inline constexpr Rect wholeTexture{0, 0, 1, 1};

/// How a quad is coloured in.
struct Paint {
  Shader shader = Shader::Solid;
  SharedTexture texture = {};
  Color color = white;
  Blend blend = Blend::Normal;
  bool opaque = false;              ///< The shader gives no transparent pixels.
  std::optional<Rect> ink = {};     ///< In the shader's coordinates. It gives nothing but transparency outside.
  std::array<float, 4> frame = {};  ///< See Shader.
  std::array<float, 2> detail = {};
  /// Scales what the quad adds but not what it hides: how it would look had it been faded along with what lies below.
  double strength = 1;
};

class DrawList {
 public:
  /// How a run's pixels join the target's. Additive quads are `Over` with no opacity, so they share runs with normal
  /// ones.
  enum class Mix { Replace, Over, Screen, Multiply, KeepInside, Subtract };

  struct Vertex {
    std::array<float, 2> position, uv;
    std::array<float, 4> tint, frame;
    std::array<float, 2> detail;
  };

  struct State {
    Shader shader;
    SharedTexture texture;
    Mix mix;
    double strength;
    Rect clip;
    bool operator==(const State&) const = default;
  };

  struct Run {
    State state;
    Rect bounds;
    std::vector<Vertex> vertices = {};  ///< Two triangles a quad.
    bool tinted = false;                ///< Some quad's tint is other than white.
    bool additive = true;               ///< No quad has any opacity.
  };

  /// Without a background, the quads go over what the target already holds.
  DrawList(const Rect& target, std::optional<Color> background)
      : target(target), clip(target), background(background) {}

  /// `rect` after `map`, with the shader's coordinates running across `uv`.
  void add(const Transform& map, const Rect& rect, const Rect& uv, const Paint& paint);
  /// Multiplies the target by `keep`, then takes `loss` from every channel.
  void fade(double keep, double loss);
  bool canShow(const Rect& pixels) const { return pixels.overlaps(clip); }

  const Rect target;
  Rect clip;  ///< Applies to the quads added from now on. Whole pixels.
  std::optional<Color> background;
  std::vector<Run> runs;

 private:
  void append(const State& state, const Transform& map, const Rect& rect, const Rect& uv, Vertex vertex);
  /// The run for a quad: an earlier one of its state if it can be drawn that early to the same effect, or a new one.
  Run& runFor(const State& state, const Rect& bounds, bool additive);
};

/// The map keeps horizontals horizontal and verticals vertical.
constexpr bool isUpright(const Transform& map) { return map.b == 0 && map.c == 0; }
/// The upright map that lays one rectangle over the other.
Transform stretching(const Rect& from, const Rect& to);
/// By how much the map stretches along the axis that it stretches most.
double magnification(const Transform& map);
/// Each edge moved to the nearest whole number.
Rect rounded(const Rect& rect);

}  // namespace ossivar
