/*
 * Runs queued closures one after another on a detached thread that the first Run starts. Run, Loop
 * and WaitIdle share the queue and flags under mutex_; wake_ signals new work, idle_ that none is
 * left. Loop never returns, so the object must outlive it.
 */
#include "platform/common/TaskThread.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace platform {

TaskThread::TaskThread(std::string name) : name_(std::move(name)) {}

void TaskThread::Loop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty(); });
            work = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue
            // while the popped work has yet to run.
            busy_ = true;
        }
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(name_ + " task failed: " + e.what());
        } catch (...) {
            engine::Log::Error(name_ + " task failed with an unknown exception");
        }
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
}

void TaskThread::Run(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (!started_) {
        std::thread thread(&TaskThread::Loop, this);
        // Loop begins by taking mutex_, still held here, so no work can run before id_ is set.
        id_ = thread.get_id();
        thread.detach();
        started_ = true;
    }
    queue_.push_back(std::move(work));
    wake_.notify_one();
}

bool TaskThread::IsCurrentThread() {
    std::lock_guard lock(mutex_);
    return started_ && id_ == std::this_thread::get_id();
}

// Called from a task on this thread it can only time out, since busy_ stays true until that task
// returns.
bool TaskThread::WaitIdle(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                          [this] { return queue_.empty() && !busy_; });
}

}  // namespace platform
