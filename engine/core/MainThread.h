#pragma once
// Work handed to the main thread from platform workers; drained at the start of every frame.
#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs the work at the first drain once `seconds` have passed on engine::Clock's steady time
    // (so the manual clock of tests controls it).
    static void PostAfter(double seconds, std::function<void()> work);
    // Runs everything queued so far (work posted while draining waits for the next drain).
    static std::size_t Drain();
    // Work waiting to run, delayed work included.
    static std::size_t Pending();
    // The thread that calls this becomes the main thread (the application does it at start).
    static void MarkCurrentThreadAsMain();
    static bool IsMainThread();
    // Drops queued work without running it (tests between cases).
    static void Clear();
};

}  // namespace engine
