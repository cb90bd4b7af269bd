/*
 * Draws lists of triangle runs with OpenGL ES 2, to the screen or into a texture. The vertices of
 * all runs go into one buffer in a single upload; then each run becomes one draw call on its own
 * stretch of that buffer, once its program, mix and clip are set. Programs are built on demand and
 * kept until the object is destroyed. Drawing relies on the buffer binding and attribute layout
 * that the constructor leaves in the context.
 */
#include "engine/platform/gpu.h"

namespace ossivar {
namespace {

using Mix = DrawList::Mix;
using Vertex = DrawList::Vertex;

void describeVertices() {
  struct Attribute {
    GLint floats;
    std::size_t offset;
  };
  constexpr std::array<Attribute, attributeNames.size()> attributes{{{2, offsetof(Vertex, position)},
                                                                     {2, offsetof(Vertex, uv)},
                                                                     {4, offsetof(Vertex, tint)},
                                                                     {4, offsetof(Vertex, frame)},
                                                                     {2, offsetof(Vertex, detail)}}};
  for (GLuint location = 0; location < attributes.size(); ++location) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes an offset into the buffer as a pointer
    const auto* offset = reinterpret_cast<const void*>(attributes[location].offset);
    // GL records the buffer that is bound at this moment, so the vertex buffer has to be bound
    // before this function runs.
    glVertexAttribPointer(location, attributes[location].floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset);
    glEnableVertexAttribArray(location);
  }
}

void upload(const DrawList& list) {
  std::vector<Vertex> all;
  for (const DrawList::Run& run : list.runs) all.insert(all.end(), run.vertices.begin(), run.vertices.end());
  // Replaces the buffer's whole store. The attribute pointers stay good, since they refer to the
  // buffer and not to its memory.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Vertex)), all.data(), GL_STREAM_DRAW);
}

void setMix(Mix mix, double strength) {
  (mix == Mix::Replace ? glDisable : glEnable)(GL_BLEND);
  glBlendEquation(mix == Mix::Subtract ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD);
  glBlendColor(0, 0, 0, static_cast<float>(strength));
  // Only Over and Screen use this factor. Subtract weighs the destination by the strength instead,
  // and the others ignore it.
  const GLenum source = strength < 1 ? GL_CONSTANT_ALPHA : GL_ONE;
  switch (mix) {
    case Mix::Replace: break;
    case Mix::Over: glBlendFunc(source, GL_ONE_MINUS_SRC_ALPHA); break;
    case Mix::Screen: glBlendFunc(source, GL_ONE_MINUS_SRC_COLOR); break;
    // A source of 0.4 with alpha 0.5 over 0.8 gives 0.32 + 0.4 = 0.72; a source of all zeros
    // changes nothing.
    case Mix::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
    // Takes nothing from the source's colour: what is already there is scaled by the source's
    // alpha.
    case Mix::KeepInside: glBlendFunc(GL_ZERO, GL_SRC_ALPHA); break;
    // At strength 0.9, a source of 0.1 on a channel of 0.5 leaves 0.45 - 0.1 = 0.35.
    case Mix::Subtract: glBlendFunc(GL_ONE, GL_CONSTANT_ALPHA); break;
  }
}

void setClip(const Rect& clip, const Rect& target, bool bottomRowFirst) {
  (clip == target ? glDisable : glEnable)(GL_SCISSOR_TEST);
  // GL counts the screen's rows from the bottom: in a target 600 high, a clip from 100 to 250
  // starts at row 350.
  glScissor(static_cast<int>(clip.left), static_cast<int>(bottomRowFirst ? target.bottom - clip.bottom : clip.top),
            static_cast<int>(clip.width()), static_cast<int>(clip.height()));
}

/// The fast path rounds down. That cannot be seen on the screen, but in a texture that is drawn again it adds up.
Shader shaderFor(const DrawList::Run& run, bool onScreen) {
  return onScreen && run.state.shader == Shader::Picture && !run.tinted ? Shader::Untinted : run.state.shader;
}

void clear(Color color) {
  // glClear obeys the scissor, and the last run of an earlier list may have left one on.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

Gpu::Gpu() {
  glDisable(GL_DITHER);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  describeVertices();
}

Gpu::~Gpu() {
  for (const auto& [shader, built] : programs) glDeleteProgram(built.name);
  glDeleteBuffers(1, &vertexBuffer);
}

void Gpu::drawToScreen(const DrawList& list) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  draw(list, true);
}

void Gpu::drawInto(Texture& texture, const DrawList& list) {
  texture.bindAsTarget();
  draw(list, false);
}

SharedTexture Gpu::bake(int width, int height, const Rect& uv, const Paint& paint) {
  auto texture = std::make_shared<Texture>(width, height);
  DrawList list(texture->area(), transparent);
  list.add({}, list.target, uv, paint);
  drawInto(*texture, list);
  return texture;
}

void Gpu::draw(const DrawList& list, bool onScreen) {
  const auto width = static_cast<float>(list.target.width()), height = static_cast<float>(list.target.height());
  const float down = onScreen ? -1 : 1;  // the screen's bottom row comes first
  glViewport(0, 0, static_cast<int>(width), static_cast<int>(height));
  if (list.background) clear(*list.background);
  upload(list);

  // Null at the start of each list, so that the first program is given this target's view even if
  // it was the last one used before.
  const Program* inUse = nullptr;
  GLint firstVertex = 0;
  for (const DrawList::Run& run : list.runs) {
    if (const Program* wanted = &program(shaderFor(run, onScreen)); wanted != inUse) {
      inUse = wanted;
      glUseProgram(inUse->name);
      // As a scale and an offset, these take pixels to GL's range: on a screen 600 high, y 0
      // becomes 1 and y 600 becomes -1.
      glUniform4f(inUse->view, 2 / width, down * 2 / height, -1, -down);
    }
    if (run.state.texture) run.state.texture->bind();
    setMix(run.state.mix, run.state.strength);
    setClip(run.state.clip, list.target, onScreen);
    const auto count = static_cast<GLsizei>(run.vertices.size());
    glDrawArrays(GL_TRIANGLES, firstVertex, count);
    // Follows the order in which upload() joined the runs: runs of 6 and 12 vertices start at 0
    // and 6.
    firstVertex += count;
    ++drawCalls;
  }
}

const Gpu::Program& Gpu::program(Shader shader) {
  // A std::map never moves its entries, so the pointer that draw() holds outlasts the building of
  // further programs.
  if (const auto found = programs.find(shader); found != programs.end()) return found->second;
  const GLuint name = buildProgram(shader);
  return programs[shader] = {name, glGetUniformLocation(name, "view")};
}

}  // namespace ossivar
