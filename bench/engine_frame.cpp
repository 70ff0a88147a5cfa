// The cost of one headless frame of a busy fight, and of resuming one routine.
//
//   bench_engine_frame                         all of them
//   bench_engine_frame --benchmark_filter=Busy  the 2,000 updates + 500 routines + 500 tweens frame
//
// The frame is split into its parts (an empty frame, updates only, waiting routines only, tweens
// only) so a slow figure shows where the time goes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Counter : public Component {
public:
    long updates = 0;
    void Update() override { ++updates; }
};

class Waiter : public Component {
public:
    void Start() override { StartCoroutine(Wait()); }
    Routine Wait() { co_await WaitForSeconds(1000.0f); }
};

class Looper : public Component {
public:
    long resumes = 0;
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
};

struct Scene {
    int updaters = 0;
    int waiters = 0;
    int tweens = 0;
};

void Build(const Scene& scene) {
    Clock::UseManual();
    Application::ResetForTests();
    for (int i = 0; i < scene.updaters; ++i) GameObject::Create("updater")->AddComponent<Counter>();
    for (int i = 0; i < scene.waiters; ++i) GameObject::Create("waiter")->AddComponent<Waiter>();
    for (int i = 0; i < scene.tweens; ++i) {
        auto* go = GameObject::Create("tweened");
        Tween::MoveX(*go, 5.0f, 0.5f + 0.001f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
    }
    // The first frames run Start, start the routines and grow the engine's reused buffers.
    for (int i = 0; i < 3; ++i) Application::Step(kFrame);
}

void RunFrames(benchmark::State& state, const Scene& scene) {
    Build(scene);
    for (auto _ : state) Application::Step(kFrame);
    state.counters["objects"] = static_cast<double>(scene.updaters + scene.waiters + scene.tweens);
    Application::ResetForTests();
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, {});
}
void BM_Frame2000Updates(benchmark::State& state) {
    RunFrames(state, {2000, 0, 0});
}
void BM_Frame500WaitingRoutines(benchmark::State& state) {
    RunFrames(state, {0, 500, 0});
}
void BM_Frame500Tweens(benchmark::State& state) {
    RunFrames(state, {0, 0, 500});
}

// The figure to hold under 0.5 ms: 2,000 objects with one Update each, 500 routines waiting on
// WaitForSeconds(1000) and 500 tweens running (the waiters and tweens sit on objects of their own).
void BM_BusyFrame(benchmark::State& state) {
    RunFrames(state, {2000, 500, 500});
}

// One resume of a routine that loops on NextFrame, measured over the scheduler's update pass
// alone (the frame counter moves on so each routine is due once per pass).
void BM_ResumeRoutine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Clock::UseManual();
    Application::ResetForTests();
    std::vector<Looper*> loopers;
    for (int i = 0; i < count; ++i) loopers.push_back(GameObject::Create("looper")->AddComponent<Looper>());
    Application::Step(kFrame);  // starts them
    for (auto _ : state) {
        Time::BeginFrame(kFrame);
        Coroutines::RunUpdatePhase();
    }
    long resumes = 0;
    for (Looper* l : loopers) resumes += l->resumes;
    if (resumes < static_cast<long>(state.iterations()) * count)
        state.SkipWithError("a routine missed a frame");
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Application::ResetForTests();
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame2000Updates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame500WaitingRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame500Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResumeRoutine)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kNanosecond);
