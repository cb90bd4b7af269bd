// Holds a service client's replies until the next frame, so that no callback runs inside the request that caused it.
// Replies that are still waiting when the queue goes are dropped.
#pragma once

#include <deque>

#include "engine/scope.h"

namespace ossivar {

class ReplyQueue {
 public:
  explicit ReplyQueue(Loop& loop);

  /// Replies run in the order they were posted; a fault in one does not lose the others.
  void post(Callback reply);

  /// Posts a call of a callback that may be empty.
  template <class Parameter, class Argument>
  void post(std::function<void(Parameter)> callback, Argument argument) {
    if (callback) post([callback = std::move(callback), argument = std::move(argument)] { callback(argument); });
  }

 private:
  struct Waiting {
    std::int64_t postedInFrame;
    Callback reply;
  };

  void deliver();

  Loop& loop;
  std::deque<Waiting> waiting;
  Scope scope;
};

}  // namespace ossivar
