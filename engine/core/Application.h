#pragma once
// The frame loop. A frame: drain the main-thread queue; poll input; fixed steps (physics and
// trigger callbacks); Start and Update; routines and delayed calls; tweens; LateUpdate; render;
// end-of-frame waits; deferred destroys; a pending scene load.
#include <functional>

namespace engine {

class Application {
public:
    // Engine modules hook into the frame at these points.
    enum class Phase { Input, FixedStep, AfterUpdate, Render, EndOfFrame };

    static int AddSystem(Phase phase, std::function<void()> system);
    static void RemoveSystem(int id);

    // One frame of `unscaledSeconds`.
    static void RunFrame(double unscaledSeconds);
    // Tests: moves the manual clock by `seconds` and runs one frame of that length.
    static void Step(double seconds);
    static void StepFrames(int frames, double secondsPerFrame = 1.0 / 60.0);
    // The real loop: runs frames paced to the target frame rate until Quit, or for `maxFrames`
    // frames when it is above zero. Returns the exit code.
    static int Run(int maxFrames = 0);

    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    // The code Quit was given (0 before any Quit); for loops that step frames themselves.
    static int ExitCode();
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();

    // The app going to the background (true) or back (false): OnApplicationPause on every
    // active component.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // Destroys every object, ends every routine and delayed call and resets time (tests).
    // Scene and template registrations stay.
    static void ResetForTests();
    // Modules with state of their own (tweens, physics, audio) clear it when tests reset.
    static int AddResetHook(std::function<void()> hook);
};

}  // namespace engine
