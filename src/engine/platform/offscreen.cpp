/*
 * Renders an engine's frames through a hidden SDL window and can read them back as pixels. The
 * constructor picks SDL's offscreen video driver before it builds the parts, because the driver is
 * chosen when video starts. Each draw makes the surface's context current first, and a capture
 * draws a frame of its own before it reads.
 */
#include "engine/platform/offscreen.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/fault.h"
#include "engine/platform/gl_surface.h"
#include "engine/platform/renderer.h"

namespace ossivar {

struct Offscreen::Parts {
  Parts(const Engine& engine, InstalledTypefaces& typefaces)
      : size(engine.screen.pixels), surface("", size, SDL_WINDOW_HIDDEN), renderer(engine, typefaces) {}
  // Runs before the members are destroyed, so that the renderer goes with its own context current
  // even if another was used last.
  ~Parts() { surface.makeCurrent(); }

  // Members are built in this order and destroyed in reverse: the surface needs video running, and
  // the renderer needs the surface's context.
  Size size;
  Subsystem video{SDL_INIT_VIDEO};
  GlSurface surface;
  Renderer renderer;
};

void Snapshot::save(const std::filesystem::path& file) const {
  const Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!picture || IMG_SavePNG(picture.get(), file.c_str()) != 0)
    throw Fault("cannot write " + file.string() + ": " + SDL_GetError());
}

Offscreen::Offscreen(const Engine& engine, InstalledTypefaces& typefaces) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // nobody here would read the quit event that Ctrl-C becomes
  parts = std::make_unique<Parts>(engine, typefaces);
}

// Defaulted here, where Parts is complete, as the unique_ptr needs it to be.
Offscreen::~Offscreen() = default;

void Offscreen::draw() {
  parts->surface.makeCurrent();
  parts->renderer.draw(parts->size);
  glFinish();
}

Snapshot Offscreen::capture() {
  draw();
  const int width = static_cast<int>(parts->size.width), height = static_cast<int>(parts->size.height);
  Snapshot shot{width, height, std::vector<Snapshot::Pixel>(static_cast<std::size_t>(width) * height)};
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
  const auto row = [&](int y) { return shot.pixels.begin() + y * width; };
  // GL returns the bottom row first. In a picture 5 high, rows 0 and 1 change places with 4 and 3,
  // and row 2 stays.
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
  for (Snapshot::Pixel& pixel : shot.pixels) pixel.a = 255;  // a display shows no transparency
  return shot;
}

int Offscreen::drawCalls() const { return parts->renderer.drawCalls(); }

std::size_t Offscreen::textureBytes() const { return parts->renderer.textureBytes(); }

}  // namespace ossivar
