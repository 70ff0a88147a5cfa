#include "engine/core/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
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

std::size_t MainThread::Drain() {
    auto& q = Q();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.items);
    }
    for (auto& work : batch) {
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
    return q.items.size();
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
}

}  // namespace engine
