#include "platform/core/Sequence.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace um {

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error("sequence stopped by an exception: ", e.what());
  } catch (...) {
    Log::error("sequence stopped by an unknown exception");
  }
  if (seq) seq->killed = true;
  continuation = {};  // do not resume the caller of a failed step
}

namespace detail {
void beginWait(SequenceState* s, WaitKind kind, double amount, std::function<bool()> cond) {
  if (!s || !s->engine) return;  // a task awaited outside a sequence never resumes
  s->engine->beginWait(*s, kind, amount, std::move(cond));
}
}  // namespace detail

}  // namespace um
