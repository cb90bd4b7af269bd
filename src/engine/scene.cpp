/*
 * Carries out scene changes one at a time. `gotoScene` only notes a request; `update` takes it up
 * once no change is running, and `begin` then swaps the visits and revives or builds the new
 * scene. `placeViews` moves both views each step until `finish` stores or destroys the old one.
 * Either scene may be null, before the first change or when a factory yields nothing.
 */
#include "engine/scene.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/fault.h"

namespace ossivar {

std::optional<int> numberIn(const SceneParameters& parameters, std::string_view name) {
  const auto found = parameters.find(name);
  const int* number = found == parameters.end() ? nullptr : std::get_if<int>(&found->second);
  return number ? std::optional(*number) : std::nullopt;
}

// The view is clipped to the screen, so that what a scene parks outside it does not ride in on a slide.
Scene::Scene(Engine& engine) : view(engine.stage.scenes.addGroup()), scope(engine) {
  view->clip = engine.screen.visible();
}

Scene::~Scene() { view.remove(); }

SceneManager::SceneManager(Engine& engine) : engine(engine) {}

void SceneManager::add(std::string name, Factory factory) { factories[std::move(name)] = std::move(factory); }

void SceneManager::gotoScene(std::string name, SceneEffect effect, Duration time, SceneParameters parameters) {
  // Factories are never taken out again, so the lookup in `begin` cannot miss after this check.
  if (!has(name)) throw Fault("no scene named '" + name + "'");
  requested = Change{std::move(name), effect, time, std::move(parameters)};
}

void SceneManager::removeScene(std::string_view name) {
  if (const auto found = kept.find(name); found != kept.end()) kept.erase(found);
}

void SceneManager::clear() {
  requested.reset();
  running.reset();
  leaving = {};
  shown = {};
  kept.clear();
  engine.input.setEnabled(true);
}

void SceneManager::update() {
  if (!running && requested) {
    // The request is emptied before `begin` runs, so a scene that asks for another change in
    // `willShow` has it kept for later.
    running = std::exchange(requested, std::nullopt);
    begin(*running);
  }
  if (!running) return;
  const Duration elapsed = engine.loop.now() - runningSince;
  // A time of 0 ends in the step it began, and the division by it is never reached.
  const bool ended = elapsed + timeTolerance >= running->time;
  placeViews(running->effect, ended ? 1 : elapsed / running->time);
  if (ended) finish();
}

void SceneManager::begin(const Change& change) {
  runningSince = engine.loop.now();
  engine.input.setEnabled(false);
  engine.loop.emit(changes, change);
  leaving = std::exchange(shown, {change.name, nullptr});
  runPhase(leaving, &Scene::willHide);

  // Taken out of `kept`, so that `removeHidden` cannot destroy the scene while it is on show.
  if (auto waiting = kept.extract(change.name)) {
    shown.scene = std::move(waiting.mapped());
    shown.scene->view->visible = true;
    shown.scene->view.toFront();
  } else {
    engine.loop.shield([&] { shown.scene = factories.at(change.name)(change.parameters); });
  }
  runPhase(shown, &Scene::willShow);
}

void SceneManager::placeViews(SceneEffect effect, double progress) const {
  const Rect screen = engine.screen.visible();
  // The way the old scene travels; the new one starts the same way behind. Halfway through
  // `SlideLeft` on a screen 320 wide, the old one is at -160 and the new one at 160.
  const Point push = effect == SceneEffect::SlideUp     ? Point{0, -screen.height()}
                     : effect == SceneEffect::SlideLeft ? Point{-screen.width(), 0}
                     : effect == SceneEffect::FromTop   ? Point{0, screen.height()}
                                                        : Point{};
  const double travelled = eased(Ease::InOutCubic, progress);
  const bool fading = effect == SceneEffect::Fade;
  if (leaving.scene) {
    leaving.scene->view.setPosition(effect == SceneEffect::FromTop ? Point{} : push * travelled);
    // Set for every effect, since a kept scene that faded out earlier still has an alpha of 0.
    leaving.scene->view->alpha = fading ? std::max(0.0, 1 - 2 * progress) : 1;
  }
  if (shown.scene) {
    shown.scene->view.setPosition(push * (travelled - 1));
    shown.scene->view->alpha = fading ? std::max(0.0, 2 * progress - 1) : 1;
  }
}

void SceneManager::finish() {
  running.reset();
  runPhase(leaving, &Scene::didHide);
  if (leaving.scene && leaving.scene->isKept()) {
    leaving.scene->view->visible = false;
    kept[leaving.name] = std::move(leaving.scene);
  }
  leaving = {};
  // Comes after the old scene was stored, so that it is purged too.
  if (purging) removeHidden();
  // Comes before `didShow`, so that a scene may turn input off there.
  engine.input.setEnabled(true);
  runPhase(shown, &Scene::didShow);
}

void SceneManager::runPhase(const Visit& visit, void (Scene::*phase)()) {
  if (visit.scene) engine.loop.shield([&] { (*visit.scene.*phase)(); });
}

}  // namespace ossivar
