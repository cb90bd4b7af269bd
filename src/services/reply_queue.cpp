/*
 * Stamps each reply with the current frame and runs it once the loop's count has passed that
 * frame.
 */
#include "services/reply_queue.h"

namespace ossivar {

ReplyQueue::ReplyQueue(Loop& loop) : loop(loop), scope(loop) {
  scope.listen(loop.poll, [this](Duration) { deliver(); });
}

void ReplyQueue::post(Callback reply) { waiting.push_back({loop.frames(), std::move(reply)}); }

void ReplyQueue::deliver() {
  while (!waiting.empty() && waiting.front().postedInFrame < loop.frames()) {
    // Out of the queue before it runs, as it may post more.
    const Callback reply = std::move(waiting.front().reply);
    waiting.pop_front();
    loop.shield(reply);
  }
}

}  // namespace ossivar
