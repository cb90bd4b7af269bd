/*
 * Runs timers and transitions against a clock that counts frames, and reports the faults that
 * escape their callbacks. A pass only marks jobs as over; sweep frees them later, so list indices
 * and references to jobs stay good while callbacks add or cancel others. Task handles reach the
 * same jobs through weak pointers and change their flags or due times.
 */
#include "engine/loop.h"

#include <algorithm>
#include <array>
#include <queue>
#include <utility>

#include "engine/fault.h"

namespace ossivar {

struct Loop::Timer : Job {
  Timer(const Loop& loop, Duration period, int times, Callback callback)
      : loop(loop), period(period), due(loop.now() + period), timesLeft(times), callback(std::move(callback)) {}

  bool isDue(Duration now) const { return !over && !pausedAt && due <= now + timeTolerance; }

  const Loop& loop;
  Duration period, due;
  int timesLeft;  // 0: without end
  std::optional<Duration> pausedAt;
  Callback callback;
};

struct Loop::Transition : Job {
  struct Track {
    double NodeState::*property;
    double from, to;
  };

  /// Takes the start values.
  void start(NodeState& state) {
    started = true;
    const auto track = [&](double NodeState::*property, const std::optional<double>& value) {
      if (!value) return;
      // With x at 100, a By value of 40 runs from 100 to 140. A From value of 40 is swapped below
      // and runs from 40 to 100, so the node jumps to 40 at once.
      Track added{property, state.*property, tween.move == Move::By ? state.*property + *value : *value};
      if (tween.move == Move::From) std::swap(added.from, added.to);
      state.*property = added.from;
      tracks[trackCount++] = added;
    };
    track(&NodeState::x, tween.x);
    track(&NodeState::y, tween.y);
    // A value for one axis wins over the common scale, which still serves the other axis.
    track(&NodeState::xScale, tween.xScale ? tween.xScale : tween.scale);
    track(&NodeState::yScale, tween.yScale ? tween.yScale : tween.scale);
    track(&NodeState::rotation, tween.rotation);
    track(&NodeState::alpha, tween.alpha);
    track(&NodeState::effectValue, tween.effectValue);
  }

  /// True when it has reached its end.
  bool advance(Duration now) {
    NodeState& state = *node.value().operator->();
    if (!started) start(state);
    // A transition of zero length has always ended by the time it may begin, so the division below
    // never sees a zero time.
    const bool ended = now + timeTolerance >= begins + time;
    const double progress = eased(tween.ease, ended ? 1 : (now - begins) / time);
    for (int i = 0; i < trackCount; ++i) state.*tracks[i].property = std::lerp(tracks[i].from, tracks[i].to, progress);
    return ended;
  }

  Duration begins{}, time{};
  bool started = false;
  Tween tween;
  // Room for one track per call in start; animating a further property needs a larger array.
  std::array<Track, 7> tracks{};
  int trackCount = 0;
  Callback onComplete;
};

namespace {

int countLive(const auto& jobs) {
  return static_cast<int>(std::ranges::count_if(jobs, [](const auto& job) { return job->isLive(); }));
}

/// What a job captured may end further jobs as it dies, so the list is put in order before anything is freed.
void dropFinished(auto& jobs) {
  std::vector<std::shared_ptr<Job>> finished;
  for (auto& job : jobs)
    if (!job->isLive()) finished.push_back(std::move(job));
  if (!finished.empty()) std::erase(jobs, nullptr);
}

}  // namespace

Task::operator bool() const {
  const auto held = job.lock();
  return held && held->isLive();
}

void Task::cancel() const {
  if (const auto held = job.lock()) held->over = true;
}

void Task::pause() const {
  // The cast gives null for a transition, a listener or a job already freed, and the call is then
  // ignored.
  const auto timer = std::dynamic_pointer_cast<Loop::Timer>(job.lock());
  if (timer && !timer->pausedAt) timer->pausedAt = timer->loop.now();
}

void Task::resume() const {
  const auto timer = std::dynamic_pointer_cast<Loop::Timer>(job.lock());
  if (!timer || !timer->pausedAt) return;
  // The due time moves by the length of the pause: due at 500 ms, paused at 200 and resumed at
  // 900, it becomes 1200, with 300 ms still to wait.
  timer->due += timer->loop.now() - *timer->pausedAt;
  timer->pausedAt.reset();
}

Loop::Loop() = default;
Loop::~Loop() = default;

std::shared_ptr<Job> Loop::startTimer(Duration period, int times, Callback callback) {
  // With a period of zero the due time would never move past the present, and an endless timer
  // would keep runTimers in its loop.
  if (times != 1 && period <= 0ms) throw Fault("a repeating timer needs a period above zero");
  return timers.emplace_back(std::make_shared<Timer>(*this, period, times, std::move(callback)));
}

std::shared_ptr<Job> Loop::startTransition(const Node& node, const Tween& tween, Duration time, Callback onComplete) {
  auto transition = std::make_shared<Transition>();
  transition->node = node;
  transition->begins = now() + tween.delay;
  transition->time = time;
  transition->tween = tween;
  transition->onComplete = std::move(onComplete);
  // Without a delay the start values are taken now, not at the next pass. A delayed transition
  // reads them when its delay is over, after whatever moved the node meanwhile.
  if (tween.delay <= 0ms) transition->start(*node.operator->());
  return transitions.emplace_back(std::move(transition));
}

// Timers made during this pass are not in the queue, so even one of 0 ms waits for the next frame.
void Loop::runTimers() {
  // Due times are compared in ticks of the tolerance, so that rounding cannot reorder timers that are due together.
  using Turn = std::pair<std::int64_t, size_t>;
  // The earliest tick comes out first, and equal ticks go by index, which is order of creation.
  std::priority_queue<Turn, std::vector<Turn>, std::greater<>> queue;
  const Duration time = now();
  const auto enqueueIfDue = [&](size_t index) {
    if (timers[index]->isDue(time)) queue.emplace(std::llround(timers[index]->due / timeTolerance), index);
  };
  for (size_t index = 0; index < timers.size(); ++index) enqueueIfDue(index);

  while (!queue.empty()) {
    const size_t index = queue.top().second;
    queue.pop();
    Timer& timer = *timers[index];
    // A callback earlier in this pass may have cancelled or paused this timer, or removed its
    // node, after it was queued.
    if (!timer.isDue(time)) continue;
    // Counting from the old due time keeps the rhythm free of drift. A timer with a period of 5 ms
    // that is 12 ms late runs three times in this pass, at 12, 7 and 2 ms late.
    timer.due += timer.period;
    if (timer.timesLeft > 0 && --timer.timesLeft == 0) timer.over = true;
    shield(timer.callback);
    enqueueIfDue(index);
  }
}

void Loop::runTransitions() {
  const Duration time = now();
  // The count is fixed beforehand, so a transition started by a completion callback first advances
  // in the next pass.
  for (size_t index = 0, count = transitions.size(); index < count; ++index) {
    Transition& transition = *transitions[index];
    if (time + timeTolerance < transition.begins || !transition.isLive() || !transition.advance(time)) continue;
    transition.over = true;
    if (transition.onComplete) shield(transition.onComplete);
  }
}

void Loop::sweep() {
  dropFinished(timers);
  dropFinished(transitions);
  dropFinished(listeners);
}

int Loop::timerCount() const { return countLive(timers); }
int Loop::transitionCount() const { return countLive(transitions); }
int Loop::listenerCount() const { return countLive(listeners); }

void Loop::report(const std::exception& error) {
  ++faults;
  const auto* fault = dynamic_cast<const Fault*>(&error);
  const UnhandledError event{error.what(), fault ? fault->stackTrace() : ""};
  bool handled = false;
  // A fault inside an error listener must not start the listeners again.
  if (!std::exchange(reporting, true)) {
    // A listener that throws here comes back into report through shield; with the flag set, that
    // second fault goes straight to the last resort.
    handled = emit(unhandledError, event);
    reporting = false;
  }
  if (!handled && lastResort) lastResort(event);
}

}  // namespace ossivar
