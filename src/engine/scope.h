// Nothing outlives its owner: every timer, transition, listener and pending reply is started through a scope, and
// ends with it. An object that owns a scope may therefore capture `this` in its callbacks without any guard.
#pragma once

#include <type_traits>

#include "engine/loop.h"

namespace ossivar {

class Engine;

class Scope {
 public:
  explicit Scope(Loop& loop) : loop(loop) {}
  explicit Scope(Engine& engine);
  ~Scope() { cancelAll(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  /// Cancels all that was started so far. The scope can be used again.
  void cancelAll();
  /// Cancels all, for good: whatever is started afterwards does nothing.
  void end();

  Duration now() const { return loop.now(); }

  Task after(Duration delay, Callback callback) { return every(delay, std::move(callback), 1); }
  /// Keeps its schedule, so a period shorter than a frame fires more than once in some. `times` 0 is without end.
  Task every(Duration period, Callback callback, int times = 0);

  /// On a gone node nothing happens. If the node goes on the way, `onComplete` is never called.
  Task animate(const Node& node, const Tween& tween, Duration time, Callback onComplete = {});

  /// Once a frame, from the next pass over the frame listeners on.
  Task onFrame(Callback callback);
  /// The listener answers true to claim the touch, and ends with its node.
  Task onTouch(const Node& node, std::function<bool(const Touch&)> listener);
  Task onTap(const Node& node, std::function<bool(const Touch&)> listener);
  /// The listener answers true when it has handled the error.
  Task onError(std::function<bool(const UnhandledError&)> listener);

  /// Joins any signal, for one node or (with none) for all its events. A listener may answer nothing.
  template <class Event, class Listener>
  Task listen(Signal<Event>& signal, Listener listener, std::optional<Node> node = std::nullopt) {
    if (ended) return {};
    auto job = std::make_shared<typename Signal<Event>::Listener>();
    job->node = std::move(node);
    if constexpr (std::is_void_v<std::invoke_result_t<Listener&, const Event&>>)
      job->callback = [listener = std::move(listener)](const Event& event) mutable { return listener(event), false; };
    else
      job->callback = std::move(listener);
    signal.add(job);
    loop.listeners.push_back(job);
    return adopt(job);
  }

  /// Wraps a callback that someone else will hold, such as a service awaiting a reply, so that it does nothing once
  /// this scope has been cancelled.
  template <class Function>
  auto guard(Function function) {
    if (!life && !ended) life = std::make_shared<char>();
    return [life = std::weak_ptr<char>(life), function = std::move(function)](auto&&... arguments) {
      if (!life.expired()) function(std::forward<decltype(arguments)>(arguments)...);
    };
  }

 private:
  Task adopt(const std::shared_ptr<Job>& job);

  Loop& loop;
  bool ended = false;
  std::vector<Task> tasks;
  std::shared_ptr<char> life;
};

}  // namespace ossivar
