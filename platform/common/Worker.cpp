#include "platform/common/Worker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace platform {
namespace {

struct WorkerState {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool started = false;
    std::thread::id id;
};

// Never destroyed: the thread may still be waiting when static objects are torn down at exit.
WorkerState& State() {
    static WorkerState* state = new WorkerState();
    return *state;
}

void Loop(WorkerState* s) {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(s->mutex);
            s->wake.wait(lock, [s] { return !s->queue.empty(); });
            work = std::move(s->queue.front());
            s->queue.pop_front();
            s->busy = true;
        }
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Worker task failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Worker task failed with an unknown exception");
        }
        {
            std::lock_guard lock(s->mutex);
            s->busy = false;
            if (s->queue.empty()) s->idle.notify_all();
        }
    }
}

}  // namespace

void Worker::Run(std::function<void()> work) {
    if (!work) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.started) {
        std::thread thread(Loop, &s);
        s.id = thread.get_id();
        thread.detach();
        s.started = true;
    }
    s.queue.push_back(std::move(work));
    s.wake.notify_one();
}

bool Worker::IsWorkerThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.started && s.id == std::this_thread::get_id();
}

bool Worker::WaitIdle(double timeoutSeconds) {
    auto& s = State();
    std::unique_lock lock(s.mutex);
    return s.idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [&s] { return s.queue.empty() && !s.busy; });
}

}  // namespace platform
