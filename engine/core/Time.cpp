#include "engine/core/Time.h"

#include <charconv>
#include <cmath>

namespace engine {

double Time::Seconds(float seconds) {
    if (!std::isfinite(seconds)) return static_cast<double>(seconds);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double exact = static_cast<double>(seconds);
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, exact);
    return exact;
}

double Time::Slack(double seconds) {
    // A nanosecond covers the sums; a float's own precision (2^-23 of it) covers the rest.
    return 1e-9 + std::fabs(seconds) * 1.2e-7;
}

void detail::ClockSum::Add(double x) {
    // Neumaier's form: right whichever of the two is larger.
    const double t = sum + x;
    if (std::fabs(sum) >= std::fabs(x))
        carry += (sum - t) + x;
    else
        carry += (x - t) + sum;
    sum = t + carry;
    carry -= sum - t;
}

void Time::BeginFrame(double unscaledSeconds) {
    unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
    deltaTime_ = static_cast<float>(unscaledSeconds * timeScale_);
    frameDeltaTime_ = deltaTime_;
    time_.Add(unscaledSeconds * timeScale_);
    unscaledTime_.Add(unscaledSeconds);
    ++frameCount_;
}

void Time::SetInFixedStep(bool inFixed, float stepSeconds) {
    inFixedStep_ = inFixed;
    // Inside a fixed step deltaTime answers the step, as physics code expects.
    deltaTime_ = inFixed ? stepSeconds : frameDeltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = frameDeltaTime_ = 0.0f;
    time_ = {};
    unscaledTime_ = {};
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
