#pragma once
// One background thread that runs queued work in order. The platform worker and the storage worker
// are each one of these. Objects of this class are never destroyed: the thread may still be
// waiting when static objects are torn down at exit.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class TaskThread {
public:
    explicit TaskThread(std::string name);
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Queues work; the thread starts with the first. A failing piece of work is logged.
    void Run(std::function<void()> work);
    bool IsCurrentThread();
    // Blocks until everything queued so far has run, or the timeout passes. Answers whether the
    // queue was idle in time.
    bool WaitIdle(double timeoutSeconds);

private:
    void Loop();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool started_ = false;
    std::thread::id id_;
};

}  // namespace platform
