#pragma once
// Timed sequences written as C++20 coroutines. A routine is started by a component and belongs
// to it: it ends when the component's object is deactivated or destroyed, or when stopped.
//
//   engine::Routine FadeOut() {
//       co_await engine::WaitForSeconds(0.5f);       // scaled time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return done_; });
//       co_await OtherRoutine();                      // runs nested, resumes when it ends
//   }
//   StartCoroutine(FadeOut());
//
// Capture nothing by reference that can die before the routine ends; member routines may use
// `this`, because the routine dies with its component.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, While };

struct CoroutineTask;

// Records what the innermost running routine of a task waits for.
void SetTaskWait(CoroutineTask* task, WaitKind kind, float seconds, const std::function<bool()>* predicate);
void SetTaskLeaf(CoroutineTask* task, std::coroutine_handle<> leaf);
void FinishTask(CoroutineTask* task);

}  // namespace detail

// Waits for scaled seconds (the level-up pause nearly stops it). A wait of a whole number of
// frames ends on its frame: see Time::Due.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
// Waits for real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrameWait {};
inline NextFrameWait NextFrame() { return {}; }
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
namespace detail {
// GCC 12 destroys a temporary closure that owns something (a shared_ptr, a task, a string)
// twice when it is written inside a co_await expression. Such predicates must be named first:
//   auto done = [task] { return task.IsCompleted(); };
//   co_await WaitUntil(done);
// Closures capturing only pointers and plain values may be written in place.
template <class F>
constexpr bool kSafeInCoAwait = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Tested at once, then once a frame until the predicate holds.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
        static_assert(detail::kSafeInCoAwait<F>, "name a predicate that owns its captures before co_await");
    }
    std::function<bool()> predicate;
};
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {
        static_assert(detail::kSafeInCoAwait<F>, "name a predicate that owns its captures before co_await");
    }
    std::function<bool()> predicate;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        detail::WaitKind kind;
        float seconds = 0.0f;
        const std::function<bool()>* predicate = nullptr;
        detail::CoroutineTask* task = nullptr;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const { detail::SetTaskWait(task, kind, seconds, predicate); }
        void await_resume() const noexcept {}
    };

    // Keeps the wait's predicate alive in the coroutine frame while it waits.
    struct PredicateAwaiter {
        std::function<bool()> predicate;
        bool negate;
        detail::CoroutineTask* task;
        // Tested in await_suspend rather than await_ready: GCC 12 destroys the temporaries of a
        // co_await expression twice when await_ready answers true.
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) const {
            if (predicate() != negate) return false;  // holds already: go on without suspending
            detail::SetTaskWait(task, negate ? detail::WaitKind::While : detail::WaitKind::Until, 0.0f, &predicate);
            return true;
        }
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    struct promise_type {
        detail::CoroutineTask* task = nullptr;
        Handle parent;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w) const {
            return {detail::WaitKind::Seconds, w.seconds, nullptr, task};
        }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) const {
            return {detail::WaitKind::Realtime, w.seconds, nullptr, task};
        }
        WaitAwaiter await_transform(NextFrameWait) const { return {detail::WaitKind::NextFrame, 0.0f, nullptr, task}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) const {
            return {detail::WaitKind::EndOfFrame, 0.0f, nullptr, task};
        }
        WaitAwaiter await_transform(WaitForFixedUpdate) const {
            return {detail::WaitKind::FixedUpdate, 0.0f, nullptr, task};
        }
        PredicateAwaiter await_transform(WaitUntil&& w) const { return {std::move(w.predicate), false, task}; }
        PredicateAwaiter await_transform(WaitWhile&& w) const { return {std::move(w.predicate), true, task}; }
        ChildAwaiter await_transform(Routine&& child) const { return {child.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the frame to the scheduler (StartCoroutine does this).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine, for StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The scheduler behind StartCoroutine; the frame loop calls the Run* phases.
class Coroutines {
public:
    static Coroutine Start(Component* owner, Routine routine);
    static void Stop(Coroutine coroutine);
    static void StopAll(const Component* owner);
    static bool IsRunning(Coroutine coroutine);
    static int CountOwnedBy(const Component* owner);
    static int Count();

    static void RunUpdatePhase();       // next frame, seconds, realtime, until, while
    static void RunFixedUpdatePhase();  // after each fixed step
    static void RunEndOfFramePhase();
    static void Clear();

    // Bookkeeping of how many routines a component runs (so deactivation skips idle ones).
    static void AdjustCount(Component* owner, int delta);
};

}  // namespace engine
