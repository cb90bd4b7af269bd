/*
 * Wires the engine's parts together and runs them in a fixed order each frame.
 */
#include "engine/engine.h"

namespace ossivar {

Engine::Engine(Setup setup, Device& device, Typefaces& typefaces)
    : screen(setup.screen),
      documents(std::move(setup.documents)),
      device(device),
      assets(std::move(setup.assets)),
      stage(loop, assets, typefaces),
      particles(stage, random, screen.content),
      input(loop, stage),
      physics(loop),
      alerts(*this),
      scenes(*this) {
  // Captures the caller's device, which outlives the engine.
  loop.lastResort = [&device](const UnhandledError& error) { device.print(error.errorMessage + error.stackTrace); };
}

Engine::~Engine() {
  // Scenes go while the other parts still exist, and the sweep follows as it does in a frame.
  scenes.clear();
  loop.sweep();
}

// The clock moves first, so input, timers and transitions act at the new time. Frame listeners
// come after the transitions and see their results; the sweep closes the frame.
void Engine::step() {
  loop.advanceClock();
  input.deliver();
  loop.emit(loop.poll, now());
  loop.runTimers();
  loop.runTransitions();
  loop.emit(loop.frame, now());
  particles.step();
  physics.step();
  scenes.update();
  loop.sweep();
}

LiveCounts Engine::liveCounts() const {
  return {.nodes = stage.nodeCount(),
          .timers = loop.timerCount(),
          .transitions = loop.transitionCount(),
          .listeners = loop.listenerCount(),
          .particles = particles.particleCount(),
          .bodies = physics.bodyCount()};
}

}  // namespace ossivar
