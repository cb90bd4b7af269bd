#include "engine/platform/window.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/gl_surface.h"
#include "engine/platform/renderer.h"

namespace ossivar {
namespace {

constexpr const char* iconFile = "images/icon.png";

void setHints(const std::string& title) {
  // Left to itself, SDL falls back on drivers that show nothing, and Wayland complains aloud where it cannot be
  // running.
  const bool mayHaveWayland = SDL_getenv("XDG_RUNTIME_DIR") || SDL_getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, mayHaveWayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // the first touch arrives as the left button
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

Size sizeToFitDesktop() {
  constexpr double share = 0.9;  // leaves room for the title bar
  SDL_Rect desktop{0, 0, 600, 1067};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const double unit = std::max(1.0, std::floor(std::min(desktop.w / 9.0, desktop.h / 16.0) * share));
  return {9 * unit, 16 * unit};
}

GlSurface openSurface(const std::string& title, std::optional<Size> size) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) throw std::runtime_error("cannot open a window: there is no display");
  return {title.c_str(), size.value_or(sizeToFitDesktop()), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI};
}

/// Turns the mouse into the engine's finger.
class Finger {
 public:
  Finger(Engine& engine, const GlSurface& surface) : engine(engine), surface(surface) {}

  void press(int x, int y) {
    const Point position = toContent(x, y);
    if (!engine.screen.visible().contains(position)) return;
    start = position;
    engine.input.queue(TouchPhase::Began, position);
  }

  void move(int x, int y) {
    if (start) moved = toContent(x, y);
  }

  void lift(int x, int y) {
    flush();
    if (std::exchange(start, std::nullopt)) engine.input.queue(TouchPhase::Ended, toContent(x, y));
  }

  /// Where it began, so that it is no swipe to anyone.
  void cancel() {
    moved.reset();
    if (const auto began = std::exchange(start, std::nullopt)) engine.input.queue(TouchPhase::Cancelled, *began);
  }

  /// A mouse may report a thousand times a second; the game hears of one move a frame, as from a touch screen.
  void flush() {
    if (const auto position = std::exchange(moved, std::nullopt)) engine.input.queue(TouchPhase::Moved, *position);
  }

 private:
  Point toContent(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(surface.window(), &width, &height);
    return contentToPixels(engine.screen, {width, height}).inverse()(Point{x + 0.5, y + 0.5});
  }

  Engine& engine;
  const GlSurface& surface;
  std::optional<Point> start, moved;
};

/// For developers who measure the game: with OSSIVAR_FRAME_LOG naming a file, each frame writes a line there, the
/// game time at its end and how long its steps and drawing took, both in milliseconds.
std::ofstream openFrameLog() {
  const char* file = SDL_getenv("OSSIVAR_FRAME_LOG");
  return file ? std::ofstream(file) : std::ofstream();
}

class MainLoop {
 public:
  MainLoop(Engine& engine, const GlSurface& surface, Renderer& renderer)
      : engine(engine), surface(surface), renderer(renderer), finger(engine, surface) {}

  void run() {
    raise(SystemEvent::ApplicationStart);
    FramePacer pacer(FramePacer::Clock::now());
    std::ofstream frameLog = openFrameLog();
    while (takeEvents()) {
      const FramePacer::Clock::time_point start = FramePacer::Clock::now();
      for (int steps = pacer.takeSteps(start); steps > 0; --steps) engine.step();
      draw();
      if (frameLog)
        frameLog << engine.now().count() << ' ' << Duration(FramePacer::Clock::now() - start).count() << std::endl;
      std::this_thread::sleep_until(pacer.nextStep());
    }
    raise(SystemEvent::ApplicationExit);
  }

 private:
  /// Does not return while the game is suspended. False once it is to end.
  bool takeEvents() {
    SDL_Event event;
    while (suspended ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return false;
      handle(event);
    }
    finger.flush();
    return true;
  }

  void handle(const SDL_Event& event) {
    const auto isLeft = [&] { return event.button.button == SDL_BUTTON_LEFT; };
    if (event.type == SDL_MOUSEBUTTONDOWN && isLeft()) finger.press(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEMOTION) finger.move(event.motion.x, event.motion.y);
    if (event.type == SDL_MOUSEBUTTONUP && isLeft()) finger.lift(event.button.x, event.button.y);
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) finger.cancel();
    setSuspended(SDL_GetWindowFlags(surface.window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
  }

  void setSuspended(bool suspend) {
    if (std::exchange(suspended, suspend) == suspend) return;
    finger.cancel();
    raise(suspend ? SystemEvent::ApplicationSuspend : SystemEvent::ApplicationResume);
  }

  void draw() {
    engine.loop.shield([this] {
      renderer.draw(surface.pixels());
      SDL_GL_SwapWindow(surface.window());
    });
  }

  void raise(SystemEvent event) { engine.loop.emit(engine.loop.system, event); }

  Engine& engine;
  const GlSurface& surface;
  Renderer& renderer;
  Finger finger;
  bool suspended = false;
};

}  // namespace

struct Window::Parts {
  Parts(const std::string& title, std::optional<Size> size) : surface(openSurface(title, size)) {}

  Subsystem video{SDL_INIT_VIDEO};
  GlSurface surface;
  std::optional<Renderer> renderer;  ///< While an engine runs.
};

Window::Window(const std::string& title, std::optional<Size> size) {
  constexpr int lateFramesTear = -1, waitForDisplay = 1;
  setHints(title);
  parts = std::make_unique<Parts>(title, size);
  if (SDL_GL_SetSwapInterval(lateFramesTear) != 0) SDL_GL_SetSwapInterval(waitForDisplay);
}

Window::~Window() = default;

Size Window::pixels() const { return parts->surface.pixels(); }

void Window::run(Engine& engine, InstalledTypefaces& typefaces) {
  if (const Surface icon{IMG_Load((engine.assets.folder / iconFile).c_str())})
    SDL_SetWindowIcon(parts->surface.window(), icon.get());
  MainLoop(engine, parts->surface, parts->renderer.emplace(engine, typefaces)).run();
  parts->renderer.reset();
}

std::size_t Window::textureBytes() const { return parts->renderer ? parts->renderer->textureBytes() : 0; }

}  // namespace ossivar
