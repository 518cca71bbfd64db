#pragma once

#include <functional>

// Waits until done() holds. Meanwhile the calling thread keeps delivering the queued calls posted to its
// objects (QEvent::MetaCall, which is what a BlockingQueuedConnection posts), so a worker thread blocked in
// such a call to this thread can finish and be joined. A blocking call cannot be told apart from other
// queued calls, so those run too; timers, input and painting wait.
void ServeQueuedCallsUntil(const std::function<bool()>& done);
