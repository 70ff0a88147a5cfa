#pragma once
// The storage worker: one thread of its own for sealing and writing save copies, so the main
// thread never waits for a disk flush and the platform worker's continuations never wait behind
// one. Work runs in the order it was handed over.
#include <functional>

namespace platform {

class StorageWorker {
public:
    static void Run(std::function<void()> work);
    static bool IsStorageThread();
    // Blocks until everything handed over so far is done, or the timeout passes. Answers whether
    // it was done in time.
    static bool WaitIdle(double timeoutSeconds);
};

}  // namespace platform
