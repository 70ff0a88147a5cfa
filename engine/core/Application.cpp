/*
 * Runs the program frame by frame, over state kept in one object that the static methods share.
 * RunFrame fixes the order inside a frame: time and queued work first, then world hooks, routine
 * phases and registered systems in turn, with deferred destroys and a pending scene load last. Run
 * feeds it measured, paced time, while Step feeds it a given length after moving the clock.
 * Quitting is just a flag, read by Run between frames.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct System {
    int id;
    Application::Phase phase;
    std::function<void()> run;
};

struct State {
    // Shared, so a system that installs or removes another (a module set up on first use) never
    // moves the one that is running.
    std::vector<std::shared_ptr<const System>> systems;
    int nextSystem = 1;
    double fixedAccumulator = 0.0;
    bool quitting = false;
    int exitCode = 0;
    int targetFrameRate = 60;
    bool paused = false;
    std::vector<std::pair<int, std::function<void()>>> resetHooks;
};

// The object is never deleted, so code that runs during static destruction can still reach it.
State& S() {
    static State* s = new State();
    return *s;
}

void RunSystems(Application::Phase phase) {
    auto& systems = S().systems;
    // Walked by index with the size read again each turn, because a running system may add another
    // and make the vector reallocate. One added for this same phase still runs in this pass.
    for (size_t i = 0; i < systems.size(); ++i) {
        if (systems[i]->phase != phase) continue;
        std::shared_ptr<const System> system = systems[i];
        // Each system is caught on its own, so one that throws is logged and the rest of the frame
        // goes on.
        try {
            system->run();
        } catch (const std::exception& e) {
            Log::Error(std::string("Engine system failed: ") + e.what());
        } catch (...) {
            Log::Error("Engine system failed with an unknown exception");
        }
    }
}

// A very long frame (tests step minutes at once) still runs a bounded number of fixed steps.
constexpr int kMaxFixedStepsPerFrame = 20000;

}  // namespace

int Application::AddSystem(Phase phase, std::function<void()> system) {
    int id = S().nextSystem++;
    S().systems.push_back(std::make_shared<const System>(System{id, phase, std::move(system)}));
    return id;
}

void Application::RemoveSystem(int id) {
    auto& systems = S().systems;
    std::erase_if(systems, [id](const auto& s) { return s->id == id; });
}

void Application::RunFrame(double unscaledSeconds) {
    auto& s = S();
    auto& world = World::Get();
    Time::BeginFrame(unscaledSeconds);
    MainThread::Drain();
    RunSystems(Phase::Input);

    world.RunStarts();
    const float step = Time::fixedDeltaTime();
    s.fixedAccumulator += static_cast<double>(Time::deltaTime());
    int steps = 0;
    // The remainder carries over to later frames: with a step of 0.02 and a delta of 0.05, two
    // steps run and about 0.01 stays in the accumulator. A step of zero or below skips the loop,
    // which could otherwise never drain.
    while (step > 0.0f && s.fixedAccumulator >= step && steps < kMaxFixedStepsPerFrame) {
        s.fixedAccumulator -= step;
        ++steps;
        Time::SetInFixedStep(true, step);
        world.RunFixedUpdates();
        RunSystems(Phase::FixedStep);
        Coroutines::RunFixedUpdatePhase();
        Time::SetInFixedStep(false, step);
    }
    // At the cap the backlog is dropped, or the following frames would have to work through it as
    // well.
    if (steps == kMaxFixedStepsPerFrame) s.fixedAccumulator = 0.0;

    // Asked again because fixed steps can create components, and Start has to come before their
    // first Update.
    world.RunStarts();
    world.RunUpdates();
    Coroutines::RunUpdatePhase();
    DelayedCalls::Run();
    RunSystems(Phase::AfterUpdate);
    world.RunLateUpdates();
    RunSystems(Phase::Render);
    Coroutines::RunEndOfFramePhase();
    RunSystems(Phase::EndOfFrame);
    world.ProcessDestroys();
    SceneManager::ProcessPendingLoad();
}

void Application::Step(double seconds) {
    // The clock moves first, so code inside the frame already reads the time at its end.
    Clock::Advance(seconds);
    RunFrame(seconds);
}

void Application::StepFrames(int frames, double secondsPerFrame) {
    for (int i = 0; i < frames; ++i) Step(secondsPerFrame);
}

int Application::Run(int maxFrames) {
    auto& s = S();
    MainThread::MarkCurrentThreadAsMain();
    double last = Clock::MonotonicSeconds();
    int frames = 0;
    while (!s.quitting) {
        double frameStart = Clock::MonotonicSeconds();
        // A stalled frame (a dragged window) counts as a third of a second at most.
        double delta = std::min(frameStart - last, 1.0 / 3.0);
        last = frameStart;
        RunFrame(delta);
        // Frames are counted only under a limit; with maxFrames at zero the loop ends through Quit
        // alone.
        if (maxFrames > 0 && ++frames >= maxFrames) break;
        // The target counts from the start of the frame, so work time is included: at 60 frames
        // per second, 5 ms of work leaves a sleep of about 11.7 ms. A manual clock doesn't move
        // during a sleep, so no pacing is done for it.
        if (s.targetFrameRate > 0 && !Clock::IsManual()) {
            double target = frameStart + 1.0 / s.targetFrameRate;
            double now = Clock::MonotonicSeconds();
            if (target > now) std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
        }
    }
    return s.exitCode;
}

// The current frame still runs to its end. With repeated calls the last exit code wins.
void Application::Quit(int exitCode) {
    S().quitting = true;
    S().exitCode = exitCode;
}

bool Application::IsQuitting() { return S().quitting; }

int Application::ExitCode() { return S().exitCode; }

void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

int Application::targetFrameRate() { return S().targetFrameRate; }

void Application::SetPaused(bool paused) {
    // Repeating the current state sends nothing, so components hear only real changes.
    if (S().paused == paused) return;
    S().paused = paused;
    World::Get().SendApplicationPause(paused);
}

bool Application::IsPaused() { return S().paused; }

int Application::AddResetHook(std::function<void()> hook) {
    // Hooks draw from the same counter as systems, so an id never stands for both.
    int id = S().nextSystem++;
    S().resetHooks.emplace_back(id, std::move(hook));
    return id;
}

void Application::ResetForTests() {
    // A hook may set up another module, which adds a hook of its own: walk a copy.
    auto hooks = S().resetHooks;
    // Hooks run before the world is emptied. Systems, hooks and the target frame rate survive the
    // reset.
    for (auto& [id, hook] : hooks) hook();
    World::Get().DestroyAll();
    Coroutines::Clear();
    DelayedCalls::Clear();
    MainThread::Clear();
    Time::Reset();
    Screen::SetSleepTimeout(Screen::SystemSetting);
    auto& s = S();
    s.fixedAccumulator = 0.0;
    s.quitting = false;
    s.exitCode = 0;
    s.paused = false;
}

}  // namespace engine
