/*
 * Keeps a locked queue of work that any thread may add to and that runs on whichever thread calls
 * Drain. Work posted with a delay waits in a second list until the clock passes its due time, then
 * joins the same batch. Tasks run outside the lock, so they can post more work or query the queue
 * themselves.
 */
#include "engine/core/MainThread.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::vector<std::pair<double, std::function<void()>>> delayed;  // due time, work
    // Until MarkCurrentThreadAsMain is called, the thread that first touches the queue counts as
    // main.
    std::thread::id mainId = std::this_thread::get_id();
};

Queue& Q() {
    static Queue* q = new Queue();
    return *q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

void MainThread::PostAfter(double seconds, std::function<void()> work) {
    if (!work) return;
    double due = Clock::MonotonicSeconds() + seconds;
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.delayed.emplace_back(due, std::move(work));
}

std::size_t MainThread::Drain() {
    auto& q = Q();
    const double now = Clock::MonotonicSeconds();
    {
        // Most frames have nothing due (at most delayed work waiting): answer without allocating.
        std::lock_guard lock(q.mutex);
        const bool anyDue =
            std::any_of(q.delayed.begin(), q.delayed.end(), [now](const auto& d) { return d.first <= now; });
        if (q.items.empty() && !anyDue) return 0;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // Swapping empties the shared queue in one step; anything a task posts lands in the new
        // queue and waits for the next drain.
        batch.swap(q.items);
        // Due delayed work runs after what was posted directly, in the order it was posted.
        for (auto it = q.delayed.begin(); it != q.delayed.end();) {
            if (it->first <= now) {
                batch.push_back(std::move(it->second));
                it = q.delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& work : batch) {
        // A throwing task is logged and the rest of the batch still runs; it counts in the
        // returned number too.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread task failed with an unknown exception");
        }
    }
    return batch.size();
}

std::size_t MainThread::Pending() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.items.size() + q.delayed.size();
}

void MainThread::MarkCurrentThreadAsMain() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.mainId == std::this_thread::get_id();
}

void MainThread::Clear() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.clear();
    q.delayed.clear();
}

}  // namespace engine
