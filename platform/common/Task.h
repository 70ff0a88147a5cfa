#pragma once
// A result that arrives later, for platform calls the game polls or continues from. A task ends
// once, with a value or an error; continuations run where the caller chose: posted to the main
// thread or on the platform worker thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MainThread.h"
#include "platform/common/Worker.h"

namespace platform {

enum class ContinueOn {
    MainThread,  // posted to engine::MainThread
    Worker,      // run on the platform worker thread; must not touch game state
};

class TaskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Task;
template <class T>
class TaskSource;

namespace detail {

inline void Dispatch(ContinueOn where, std::function<void()> work) {
    if (where == ContinueOn::MainThread) {
        engine::MainThread::Post(std::move(work));
    } else {
        Worker::Run(std::move(work));
    }
}

template <class T>
struct TaskState {
    enum class Status { Pending, Succeeded, Faulted };
    mutable std::mutex mutex;
    std::condition_variable done;
    Status status = Status::Pending;
    std::optional<T> value;
    std::string error;
    // A continuation is handed the task when it runs instead of holding one: a task that never
    // ends would otherwise keep itself alive through its own continuation list.
    using Continuation = std::function<void(const Task<T>&)>;
    std::vector<std::pair<ContinueOn, Continuation>> continuations;

    // Ends the task; answers the continuations to run, or nothing when it had already ended.
    std::optional<std::vector<std::pair<ContinueOn, Continuation>>> Complete(std::optional<T> result,
                                                                           std::string message) {
        std::vector<std::pair<ContinueOn, Continuation>> ready;
        {
            std::lock_guard lock(mutex);
            if (status != Status::Pending) return std::nullopt;
            if (result) {
                value = std::move(result);
                status = Status::Succeeded;
            } else {
                error = std::move(message);
                status = Status::Faulted;
            }
            ready.swap(continuations);
        }
        done.notify_all();
        return ready;
    }
};

template <class F, class T>
using ContinuationValue = std::conditional_t<std::is_void_v<std::invoke_result_t<F, const Task<T>&>>,
                                             std::monostate, std::invoke_result_t<F, const Task<T>&>>;

}  // namespace detail

template <class T>
class Task {
public:
    Task() = default;

    bool IsValid() const { return static_cast<bool>(state_); }
    bool IsCompleted() const { return Status() != State::Status::Pending; }
    bool IsFaulted() const { return Status() == State::Status::Faulted; }
    bool IsCompletedSuccessfully() const { return Status() == State::Status::Succeeded; }

    // The value; throws TaskError when the task failed or has not ended.
    T Result() const {
        if (!state_) throw TaskError("Empty task");
        std::lock_guard lock(state_->mutex);
        if (state_->status == State::Status::Faulted) throw TaskError(state_->error);
        if (state_->status == State::Status::Pending) throw TaskError("The task has not finished");
        return *state_->value;
    }
    // The error text of a failed task, else empty.
    std::string Error() const {
        if (!state_) return "Empty task";
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // Runs `fn(task)` once this task has ended (at once, through `where`, when it already has).
    // The returned task carries fn's result, or fails with the text of an exception fn throws.
    template <class F>
    Task<detail::ContinuationValue<F, T>> ContinueWith(ContinueOn where, F fn) const {
        using R = detail::ContinuationValue<F, T>;
        TaskSource<R> next;
        if (!state_) {
            next.SetError("Empty task");
            return next.GetTask();
        }
        auto work = [next, fn = std::move(fn)](const Task<T>& self) mutable {
            try {
                if constexpr (std::is_void_v<std::invoke_result_t<F, const Task<T>&>>) {
                    fn(self);
                    next.SetResult(std::monostate{});
                } else {
                    next.SetResult(fn(self));
                }
            } catch (const std::exception& e) {
                next.SetError(e.what());
            } catch (...) {
                next.SetError("Unknown exception in a continuation");
            }
        };
        bool pending = false;
        {
            std::lock_guard lock(state_->mutex);
            pending = state_->status == State::Status::Pending;
            if (pending) state_->continuations.emplace_back(where, std::move(work));
        }
        if (!pending) detail::Dispatch(where, [work = std::move(work), self = *this]() mutable { work(self); });
        return next.GetTask();
    }

    // Blocks until the task ends or the timeout passes; never call it on the main thread of the
    // game (tools and tests only).
    bool Wait(double timeoutSeconds) const {
        if (!state_) return false;
        std::unique_lock lock(state_->mutex);
        return state_->done.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                     [this] { return state_->status != State::Status::Pending; });
    }

private:
    using State = detail::TaskState<T>;
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    typename State::Status Status() const {
        if (!state_) return State::Status::Pending;
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }

    std::shared_ptr<State> state_;
};

// The producing side of a task. Copies share the same task; only the first completion counts.
template <class T>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
    bool SetResult(T value) const { return Finish(state_->Complete(std::move(value), {})); }
    bool SetError(std::string error) const { return Finish(state_->Complete(std::nullopt, std::move(error))); }

private:
    template <class Ready>
    bool Finish(Ready ready) const {
        if (!ready) return false;
        Task<T> task(state_);
        for (auto& [where, work] : *ready) {
            detail::Dispatch(where, [work = std::move(work), task]() mutable { work(task); });
        }
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace platform
