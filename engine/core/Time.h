#pragma once
// Frame time as the game reads it. `deltaTime` follows the time scale, `unscaledDeltaTime` does not.
#include <cstdint>

namespace engine {

namespace detail {
// A compensated sum: a long run adds millions of frames without drifting by their rounding.
struct ClockSum {
    double sum = 0.0;
    double carry = 0.0;
    void Add(double x);
};
}  // namespace detail

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled seconds since the application started.
    static double time() { return time_.sum; }
    static double unscaledTime() { return unscaledTime_.sum; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Waits, delayed calls and tweens take their durations as float, and a float is never the
    // decimal that was written (0.15f is 0.150000006, while nine frames of 1/60 s make 0.15):
    // compared as they stand, most waits of whole frames would end one frame late.
    //
    // The duration as the shortest decimal that names the same float (0.15f is 0.15).
    static double Seconds(float seconds);
    // How far before its exact end a wait of `seconds` counts as over: it absorbs the rounding
    // of the clock's sums and of durations that are no short decimal (1.0f / 60). Far below a
    // frame, and a wait never ends before the frame it is due in.
    static double Slack(double seconds);
    // The clock reading at which a wait of `seconds` begun at `from` is over.
    static double Due(double from, float seconds) { return DueExact(from, Seconds(seconds)); }
    static double DueExact(double from, double seconds) { return from + seconds - Slack(seconds); }

    // Used by the frame loop only.
    static void BeginFrame(double unscaledSeconds);
    static void SetInFixedStep(bool inFixed, float stepSeconds);
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float frameDeltaTime_ = 0.0f;
    static inline detail::ClockSum time_;
    static inline detail::ClockSum unscaledTime_;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
