/*
 * Runs coroutines cooperatively from one scheduler. Start takes over a routine's frame and runs it
 * to its first wait; the awaiters record what the task waits for, and the update, fixed-update and
 * end-of-frame phases resume tasks whose wait is over. A nested routine shares its root's task,
 * which tracks the innermost frame to resume. Ending a task only marks it: Cleanup destroys frames
 * once no routine is running, so code can stop routines, itself included, from within one.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

struct CoroutineTask {
    uint64_t id = 0;
    Ref<Component> owner;
    // Used only for comparison: it still identifies the owner's tasks after the Ref has turned
    // null.
    Component* ownerKey = nullptr;
    Routine::Handle root;
    // The innermost suspended routine. Resuming goes here, while destruction goes through root.
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double target = 0.0;
    int64_t frame = 0;
    int64_t fixedStep = 0;
    // Borrowed, and read again on update passes, so the function must outlive the wait.
    const std::function<bool()>* predicate = nullptr;
    bool done = false;     // the root routine returned
    bool stopped = false;  // ended from outside; the frame is destroyed at a safe point
    bool counted = true;   // still counted in the owner's running routines
};

}  // namespace detail

namespace {

using detail::CoroutineTask;
using detail::WaitKind;

struct Scheduler {
    std::vector<std::unique_ptr<CoroutineTask>> tasks;
    uint64_t nextId = 1;
    int64_t fixedSteps = 0;
    int depth = 0;  // > 0 while a routine runs
    bool needsCleanup = false;
};

Scheduler& S() {
    static Scheduler* s = new Scheduler();
    return *s;
}

// The flag makes this happen at most once per task, so the owner's count cannot drop twice for the
// same routine.
void Uncount(CoroutineTask& t) {
    if (!t.counted) return;
    t.counted = false;
    if (Component* c = t.owner.Get()) Coroutines::AdjustCount(c, -1);
}

void EndTask(CoroutineTask& t) {
    if (t.stopped) return;
    t.stopped = true;
    Uncount(t);
    S().needsCleanup = true;
}

void Cleanup() {
    auto& s = S();
    if (!s.needsCleanup || s.depth > 0) return;
    s.needsCleanup = false;
    // Destroying a frame can end other routines (a destructor stopping them): loop until stable.
    std::vector<std::unique_ptr<CoroutineTask>> dead;
    // Keeps the survivors in the order they were started, which is also the order they resume in.
    // Dead tasks leave the list before any frame is destroyed, because destructors may search or
    // extend it.
    auto it = std::stable_partition(s.tasks.begin(), s.tasks.end(), [](const auto& t) { return !t->stopped; });
    for (auto d = it; d != s.tasks.end(); ++d) dead.push_back(std::move(*d));
    s.tasks.erase(it, s.tasks.end());
    // With depth raised, a Stop called by a destructor only marks its task; the check after the
    // loop then collects it.
    ++s.depth;
    for (auto& t : dead) {
        if (t->root) t->root.destroy();
    }
    --s.depth;
    if (s.needsCleanup) Cleanup();
}

void ResumeTask(CoroutineTask& t) {
    auto& s = S();
    // The old wait is cleared before resuming, since the routine may set its next one during the
    // call.
    t.wait = WaitKind::None;
    t.predicate = nullptr;
    ++s.depth;
    t.leaf.resume();
    --s.depth;
    if (t.done && !t.stopped) {
        // An exception held by the root has no parent to receive it, so it ends up in the log with
        // the owner's name, or "?" if the owner is gone.
        if (auto ex = t.root.promise().exception) {
            std::string where = t.owner ? t.owner->gameObject().name() : std::string("?");
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                Log::Error("Coroutine on '" + where + "' failed: " + e.what());
            } catch (...) {
                Log::Error("Coroutine on '" + where + "' failed with an unknown exception");
            }
        }
        EndTask(t);
    }
}

// A routine on an inactive object is ended, not paused, and does not continue on reactivation. One
// started without an owner runs to its first wait and ends at the next phase.
bool OwnerGone(const CoroutineTask& t) {
    Component* c = t.owner.Get();
    return !c || !c->gameObject().activeInHierarchy();
}

template <class Ready>
void RunPhase(Ready&& ready) {
    auto& s = S();
    // Routines started during the pass have already run up to their first wait.
    const size_t n = s.tasks.size();
    // Indexes are used because a resumed routine may start others and reallocate the vector; t
    // itself stays valid, as the tasks are held by pointer.
    for (size_t i = 0; i < n && i < s.tasks.size(); ++i) {
        CoroutineTask* t = s.tasks[i].get();
        if (t->stopped || t->done) continue;
        if (OwnerGone(*t)) {
            EndTask(*t);
            continue;
        }
        // A predicate is user code: it may stop routines, this one included, so frames are
        // only freed once the pass is over.
        ++s.depth;
        const bool go = ready(*t);
        --s.depth;
        if (go && !t->stopped) ResumeTask(*t);
    }
    Cleanup();
}

}  // namespace

namespace detail {

void SetTaskWait(CoroutineTask* task, WaitKind kind, float seconds, const std::function<bool()>* predicate) {
    if (!task) return;
    task->wait = kind;
    task->predicate = predicate;
    // Both stamps are taken for any kind of wait, and the phases compare them to avoid resuming
    // too early.
    task->frame = Time::frameCount();
    task->fixedStep = S().fixedSteps;
    if (kind == WaitKind::Seconds) task->target = Time::Due(Time::time(), seconds);
    else if (kind == WaitKind::Realtime) task->target = Time::Due(Time::unscaledTime(), seconds);
}

void SetTaskLeaf(CoroutineTask* task, std::coroutine_handle<> leaf) {
    if (task) task->leaf = leaf;
}

void FinishTask(CoroutineTask* task) {
    if (task) task->done = true;
}

}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // The parent becomes the leaf again and is returned so that it continues directly, without
        // a resume call nested on the stack. A root has no parent: it is marked done and the no-op
        // handle returns control to ResumeTask.
        detail::SetTaskLeaf(p.task, p.parent);
        return p.parent;
    }
    detail::FinishTask(p.task);
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.parent = parent;
    // Sharing the parent's task makes a wait inside the child suspend the whole chain. The child
    // is returned, so it starts at once.
    cp.task = parent.promise().task;
    detail::SetTaskLeaf(cp.task, child);
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    // Rethrows at the parent's co_await, where the parent can catch it.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Coroutine Coroutines::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto& s = S();
    auto task = std::make_unique<CoroutineTask>();
    task->id = s.nextId++;
    task->owner = owner;
    task->ownerKey = owner;
    task->root = routine.Release();
    task->leaf = task->root;
    task->root.promise().task = task.get();
    // Counted before the first run, because a routine that never waits finishes inside ResumeTask
    // and is subtracted there.
    if (owner) AdjustCount(owner, +1);
    CoroutineTask* raw = task.get();
    s.tasks.push_back(std::move(task));
    // The id is copied now: Cleanup may free the task before the return, in which case the handle
    // names a routine that has already ended.
    Coroutine handle{raw->id};
    // Like the engine it mirrors, a routine runs at once up to its first wait.
    ResumeTask(*raw);
    Cleanup();
    return handle;
}

void Coroutines::Stop(Coroutine coroutine) {
    if (!coroutine) return;
    for (auto& t : S().tasks) {
        // Only marks the task, so the list does not change under the loop. A routine stopping
        // itself runs on to its next suspension and is then destroyed.
        if (t->id == coroutine.id) EndTask(*t);
    }
    Cleanup();
}

void Coroutines::StopAll(const Component* owner) {
    for (auto& t : S().tasks) {
        if (t->ownerKey == owner && !t->stopped) {
            EndTask(*t);
            // The owner may be mid-destruction: never touch it again through the Ref.
            t->counted = false;
        }
    }
    // Set directly, since marking the tasks cannot reach the owner once its Ref is null.
    if (owner) const_cast<Component*>(owner)->runningCoroutines_ = 0;
    Cleanup();
}

bool Coroutines::IsRunning(Coroutine coroutine) {
    for (auto& t : S().tasks) {
        // Ids are not reused, so a handle to a freed task finds no match and answers false.
        if (t->id == coroutine.id) return !t->stopped && !t->done;
    }
    return false;
}

int Coroutines::CountOwnedBy(const Component* owner) {
    int n = 0;
    for (auto& t : S().tasks) {
        if (t->ownerKey == owner && !t->stopped && !t->done) ++n;
    }
    return n;
}

int Coroutines::Count() {
    int n = 0;
    for (auto& t : S().tasks) {
        if (!t->stopped && !t->done) ++n;
    }
    return n;
}

void Coroutines::AdjustCount(Component* owner, int delta) { owner->runningCoroutines_ += delta; }

void Coroutines::RunUpdatePhase() {
    const int64_t frame = Time::frameCount();
    const double now = Time::time();
    const double real = Time::unscaledTime();
    RunPhase([&](CoroutineTask& t) {
        // A wait begun in frame 10 resumes in frame 11 at the earliest, even for zero seconds.
        if (t.frame >= frame) return false;  // never resumes in the frame it started waiting
        switch (t.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return now >= t.target;
            case WaitKind::Realtime: return real >= t.target;
            case WaitKind::Until: return (*t.predicate)();
            case WaitKind::While: return !(*t.predicate)();
            // Fixed-update and end-of-frame waits are left to their own phases.
            default: return false;
        }
    });
}

void Coroutines::RunFixedUpdatePhase() {
    auto& s = S();
    // Incremented before the pass: a wait stamped 5 resumes in step 6, while one begun during step
    // 6 is stamped 6 and resumes in step 7.
    ++s.fixedSteps;
    const int64_t step = s.fixedSteps;
    RunPhase([&](CoroutineTask& t) { return t.wait == WaitKind::FixedUpdate && t.fixedStep < step; });
}

void Coroutines::RunEndOfFramePhase() {
    // No stamp is checked, so a wait begun in this frame's update ends in the same frame. A
    // routine that waits for end of frame again is not resumed twice, as a pass visits a task
    // once.
    RunPhase([](CoroutineTask& t) { return t.wait == WaitKind::EndOfFrame; });
}

void Coroutines::Clear() {
    auto& s = S();
    for (auto& t : s.tasks) {
        t->stopped = true;
        t->counted = false;
    }
    s.needsCleanup = true;
    // Forces Cleanup to destroy the frames right away, so this must be called from outside any
    // routine. nextId is kept, and old handles stay dead.
    s.depth = 0;
    Cleanup();
    s.fixedSteps = 0;
}

}  // namespace engine
