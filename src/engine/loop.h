// The clock of one running game, and everything that waits on it: timers, transitions and listeners. Game code starts
// all of these through a Scope; the loop holds them and calls them.
//
// Cancelling only marks a job. The loop lets go of it between callbacks, so a callback may cancel anything, itself
// included, and what it captured stays alive until it has returned.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/time.h"
#include "engine/touch.h"
#include "engine/tween.h"

namespace ossivar {

using Callback = std::function<void()>;

/// A timer, transition or listener.
struct Job {
  virtual ~Job() = default;
  bool isLive() const { return !over && (!node || *node); }

  bool over = false;         ///< Cancelled or finished.
  std::optional<Node> node;  ///< A job that has a node ends with it.
};

/// A handle to a job. An empty one, or one whose job is over, tests false and ignores every call.
class Task {
 public:
  Task() = default;
  explicit Task(const std::shared_ptr<Job>& job) : job(job) {}

  explicit operator bool() const;
  void cancel() const;
  /// Timers only: stops and restarts the wait.
  void pause() const;
  void resume() const;

 private:
  std::weak_ptr<Job> job;
};

/// A list of listeners, joined with `Scope::listen` and called with `Loop::emit`. A listener answers true to claim
/// the event.
template <class Event>
class Signal {
 public:
  struct Listener : Job {
    std::function<bool(const Event&)> callback;
  };

  void add(const std::shared_ptr<Listener>& listener) {
    if (listeners.size() == listeners.capacity()) forgetGone();
    listeners.push_back(listener);
  }

  /// The listeners of that node, or all of them, oldest first.
  std::vector<std::shared_ptr<Listener>> snapshot(const Node* node) {
    forgetGone();
    std::vector<std::shared_ptr<Listener>> chosen;
    for (const auto& weak : listeners)
      if (auto listener = weak.lock(); !node || listener->node == *node) chosen.push_back(std::move(listener));
    return chosen;
  }

 private:
  void forgetGone() {
    std::erase_if(listeners, [](const auto& listener) { return listener.expired(); });
  }

  std::vector<std::weak_ptr<Listener>> listeners;
};

/// A fault that escaped a callback.
struct UnhandledError {
  std::string errorMessage;
  std::string stackTrace;
};

enum class SystemEvent { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };

class Loop {
 public:
  Loop();
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  /// Game time since launch.
  Duration now() const { return framePeriod * static_cast<double>(frameCount); }
  std::int64_t frames() const { return frameCount; }

  /// Runs a callback; a fault that escapes it becomes the unhandled-error event.
  void shield(auto&& callback) {
    try {
      callback();
    } catch (const std::exception& error) {
      report(error);
    }
  }

  /// Calls the signal's listeners, or only those of `node`. True when any of them claimed the event.
  template <class Event>
  bool emit(Signal<Event>& signal, const Event& event, const Node* node = nullptr) {
    bool claimed = false;
    for (const auto& listener : signal.snapshot(node))
      if (listener->isLive()) shield([&] { claimed |= listener->callback(event); });
    return claimed;
  }

  /// The parts of a step, in the order that the engine runs them.
  void advanceClock() { ++frameCount; }
  void runTimers();
  void runTransitions();
  /// Lets go of the jobs that are over.
  void sweep();

  int timerCount() const;
  int transitionCount() const;
  int listenerCount() const;
  /// Faults since launch.
  int faultCount() const { return faults; }

  Signal<Duration> poll;   ///< Early in every step: the moment for services to hand over their replies.
  Signal<Duration> frame;  ///< Every step, after timers and transitions.
  Signal<Touch> touch, tap;
  Signal<UnhandledError> unhandledError;
  Signal<SystemEvent> system;
  /// Hears of the errors that no listener answered as handled.
  std::function<void(const UnhandledError&)> lastResort;

 private:
  friend class Scope;
  friend class Task;
  struct Timer;
  struct Transition;

  std::shared_ptr<Job> startTimer(Duration period, int times, Callback callback);
  std::shared_ptr<Job> startTransition(const Node& node, const Tween& tween, Duration time, Callback onComplete);
  void report(const std::exception& error);

  std::int64_t frameCount = 0;
  int faults = 0;
  bool reporting = false;
  std::vector<std::shared_ptr<Timer>> timers;  // each list in order of creation
  std::vector<std::shared_ptr<Transition>> transitions;
  std::vector<std::shared_ptr<Job>> listeners;
};

}  // namespace ossivar
