// Turns draw lists into GL calls. It belongs to one GL context, which must be current whenever it is used.
#pragma once

#include <map>

#include "engine/platform/draw_list.h"

namespace ossivar {

class Gpu {
 public:
  Gpu();
  ~Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;

  void drawToScreen(const DrawList& list);
  void drawInto(Texture& texture, const DrawList& list);
  /// A new texture, filled from edge to edge with one paint.
  SharedTexture bake(int width, int height, const Rect& uv, const Paint& paint);

  int drawCalls = 0;  ///< Counts up; the owner resets it.

 private:
  struct Program {
    GLuint name;
    GLint view;
  };

  void draw(const DrawList& list, bool onScreen);
  const Program& program(Shader shader);

  GLuint vertexBuffer = 0;
  std::map<Shader, Program> programs;  ///< Each is built when it is first needed.
};

}  // namespace ossivar
