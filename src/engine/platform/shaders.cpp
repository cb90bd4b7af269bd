#include "engine/platform/shaders.h"

#include <string>

#include "engine/fault.h"

namespace ossivar {
namespace {

constexpr const char* varyings = R"(
  varying vec2 uv;
  varying vec4 tint;
  varying vec4 frame;
  varying vec2 detail;
)";

constexpr const char* vertexSource = R"(
  attribute vec2 aPosition, aUv, aDetail;
  attribute vec4 aTint, aFrame;
  uniform vec4 view;
  void main() {
    uv = aUv;
    tint = aTint;
    frame = aFrame;
    detail = aDetail;
    gl_Position = vec4(aPosition * view.xy + view.zw, 0.0, 1.0);
  }
)";

// At a sampler's default precision Mesa converts every texel to half floats, and so misses its fast path for upright
// quads, which takes a third of the time.
constexpr const char* fragmentPreamble = R"(
  #ifdef GL_FRAGMENT_PRECISION_HIGH
  precision highp float;
  precision highp sampler2D;
  #else
  precision mediump float;
  #endif
  uniform sampler2D picture;
  const vec3 luma = vec3(0.299, 0.587, 0.114);
)";

// No tint exceeds 1. The `min` keeps this shader off that fast path, where Mesa 22 jumbles the tint's channels.
constexpr const char* tintedPicture = "gl_FragColor = texture2D(picture, uv) * min(tint, 1.0);";

constexpr const char* roundedBox = R"(
  vec2 corner = abs(uv) - frame.xy + frame.z;
  float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - frame.z;
  float fill = clamp(0.5 - outside + frame.w, 0.0, 1.0);
  float hole = frame.w > 0.0 ? clamp(0.5 - outside - frame.w, 0.0, 1.0) : 0.0;
  gl_FragColor = tint * (fill - hole);
)";

// Four long spikes, four shorter ones between them and a fan of fine rays, around a white-hot core.
constexpr const char* sunbeams = R"(
  float r = length(uv), angle = atan(uv.y, uv.x + 1e-6), rest = max(1.0 - r, 0.0);
  vec2 upright = abs(uv), slanted = abs(vec2(uv.x + uv.y, uv.x - uv.y)) * 0.7071;
  float spikes = exp(-min(upright.x, upright.y) / (0.012 + 0.085 * rest)) * pow(rest, 0.75);
  float shorter = exp(-min(slanted.x, slanted.y) / (0.010 + 0.060 * rest)) * pow(max(1.0 - r / 0.8, 0.0), 0.9);
  float fan = pow(0.5 + 0.5 * cos(angle * 24.0), 2.0) * (0.65 + 0.35 * sin(angle * 7.0 + 1.0)) * pow(rest, 1.5);
  float glow = 0.55 * rest * rest * rest + exp(-r * r * 28.0) * rest;
  float light = 1.0 - exp(-1.7 * (1.15 * spikes + 0.8 * shorter + 0.5 * fan + glow));
  vec3 hue = mix(vec3(1.0, 0.66, 0.16), vec3(1.0, 0.99, 0.92), smoothstep(0.3, 1.0, light));
  gl_FragColor = tint * vec4(hue, 1.0) * light;
)";

// A lens bends each colour by its own amount, so the ring is three rings, a little apart, broken by streaks.
constexpr const char* lensHalo = R"(
  float r = length(uv), angle = atan(uv.y, uv.x + 1e-6), seed = detail.x;
  float streaks = 0.72 + 0.16 * sin(angle * (3.0 + floor(mod(seed, 5.0))) + seed * 2.4)
                       + 0.12 * sin(angle * (23.0 + 4.0 * floor(mod(seed, 7.0))) + 3.0 * sin(angle * 5.0 + seed));
  vec3 offset = (r - vec3(0.885, 0.872, 0.856)) / (0.034 + 0.008 * sin(seed * 1.7));
  vec3 ring = exp(-offset * offset) * vec3(1.25, 1.05, 0.85) * streaks;
  vec3 haze = vec3(0.16, 0.09, 0.03) * smoothstep(0.55, 0.9, r);
  vec3 light = min(ring + haze, 1.0) * (1.0 - smoothstep(0.9, 1.0, r));
  gl_FragColor = tint * vec4(light, 0.5 * max(light.r, max(light.g, light.b)));
)";

// A spiral of samples, turned by chance at every pixel, which gives the blur its grain. It thins out towards the
// edge of the frame, which would otherwise cut it off square.
constexpr const char* frostedGlass = R"(
  vec2 pixel = gl_FragCoord.xy;
  float turn = 6.2832 * fract(52.983 * fract(dot(pixel, vec2(0.067111, 0.005837))));
  vec2 direction = vec2(cos(turn), sin(turn));
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 6; ++i) {
    vec2 wanted = uv + direction * detail * sqrt((float(i) + 0.5) / 6.0);
    sum += texture2D(picture, clamp(wanted, frame.xy, frame.zw));
    direction = mat2(-0.7374, 0.6755, -0.6755, -0.7374) * direction;
  }
  vec2 room = (max(min(uv - frame.xy, frame.zw - uv), 0.0) + 1e-5) / (0.7 * detail + 1e-5);
  gl_FragColor = tint * sum / 6.0 * min(room.x, 1.0) * min(room.y, 1.0);
)";

constexpr const char* vignette = R"(
  vec2 fromCentre = (uv - frame.xy) / (frame.zw - frame.xy) - 0.5;
  float light = 1.0 - 0.72 * smoothstep(0.04, 0.5, dot(fromCentre, fromCentre));
  gl_FragColor = tint * texture2D(picture, uv) * vec4(light, light, light, 1.0);
)";

constexpr const char* desaturate = R"(
  vec4 texel = texture2D(picture, uv);
  gl_FragColor = tint * vec4(vec3(dot(texel.rgb, luma)), texel.a);
)";

const char* bodyOf(Shader shader) {
  switch (shader) {
    case Shader::Solid: return "gl_FragColor = tint;";
    case Shader::Picture: return tintedPicture;
    case Shader::Untinted: return "gl_FragColor = texture2D(picture, uv);";
    case Shader::RoundedBox: return roundedBox;
    case Shader::Sunbeams: return sunbeams;
    case Shader::LensHalo: return lensHalo;
    case Shader::FrostedGlass: return frostedGlass;
    case Shader::Vignette: return vignette;
    case Shader::Desaturate: return desaturate;
    case Shader::Brightness: return "gl_FragColor = vec4(dot(texture2D(picture, uv).rgb, luma));";
  }
  return "";
}

void attach(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // it lives on while it is attached
}

}  // namespace

GLuint buildProgram(Shader shader) {
  const GLuint program = glCreateProgram();
  attach(program, GL_VERTEX_SHADER, std::string(varyings) + vertexSource);
  attach(program, GL_FRAGMENT_SHADER,
         std::string(fragmentPreamble) + varyings + "void main() {" + bodyOf(shader) + "}");
  for (GLuint location = 0; location < attributeNames.size(); ++location)
    glBindAttribLocation(program, location, attributeNames[location]);
  glLinkProgram(program);

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  std::array<char, 512> reason{};
  glGetProgramInfoLog(program, reason.size(), nullptr, reason.data());
  glDeleteProgram(program);
  throw Fault("cannot build shader " + std::to_string(static_cast<int>(shader)) + ": " + reason.data());
}

}  // namespace ossivar
