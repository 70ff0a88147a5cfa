#pragma once
// One background thread for platform continuations that must not run on the main thread
// (the dependency check's answer, callable-function continuations chosen to run off the main thread).
#include <functional>

namespace platform {

class Worker {
public:
    // Queues work for the background thread; work runs in the order it was queued.
    static void Run(std::function<void()> work);
    // True on the background thread itself.
    static bool IsWorkerThread();
    // Blocks until everything queued so far has run, or the timeout passes (tests). Answers
    // whether the queue was idle in time.
    static bool WaitIdle(double timeoutSeconds);
};

}  // namespace platform
