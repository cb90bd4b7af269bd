/*
 * Starts jobs on the loop and keeps a task for each, so that `cancelAll` can stop them together.
 * Timers and transitions pass through `adopt` directly, listeners by way of `listen`; once `ended`
 * is set, all of them return an empty task.
 */
#include "engine/scope.h"

#include "engine/engine.h"

namespace ossivar {

Scope::Scope(Engine& engine) : Scope(engine.loop) {}

void Scope::cancelAll() {
  for (const Task& task : tasks) task.cancel();
  tasks.clear();
  // Expires the callbacks made by `guard`. A later `guard` makes a new life, so the old ones stay
  // dead.
  life.reset();
}

void Scope::end() {
  cancelAll();
  ended = true;
}

Task Scope::every(Duration period, Callback callback, int times) {
  return ended ? Task() : adopt(loop.startTimer(period, times, std::move(callback)));
}

Task Scope::animate(const Node& node, const Tween& tween, Duration time, Callback onComplete) {
  return ended || !node ? Task() : adopt(loop.startTransition(node, tween, time, std::move(onComplete)));
}

Task Scope::onFrame(Callback callback) {
  return listen(loop.frame, [callback = std::move(callback)](Duration) { callback(); });
}

Task Scope::onTouch(const Node& node, std::function<bool(const Touch&)> listener) {
  return listen(loop.touch, std::move(listener), node);
}

Task Scope::onTap(const Node& node, std::function<bool(const Touch&)> listener) {
  return listen(loop.tap, std::move(listener), node);
}

Task Scope::onError(std::function<bool(const UnhandledError&)> listener) {
  return listen(loop.unhandledError, std::move(listener));
}

Task Scope::adopt(const std::shared_ptr<Job>& job) {
  // Finished tasks are forgotten when the list is full; leaving room afterwards keeps that rare.
  if (tasks.size() == tasks.capacity()) {
    std::erase_if(tasks, [](const Task& task) { return !task; });
    // With 8 of 8 still running this makes room for 16; with 3 left, the 5 freed places serve.
    tasks.reserve(2 * tasks.size());
  }
  return tasks.emplace_back(job);
}

}  // namespace ossivar
