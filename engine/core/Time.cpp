#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
    unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
    deltaTime_ = static_cast<float>(unscaledSeconds * timeScale_);
    frameDeltaTime_ = deltaTime_;
    time_ += unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    ++frameCount_;
}

void Time::SetInFixedStep(bool inFixed, float stepSeconds) {
    inFixedStep_ = inFixed;
    // Inside a fixed step deltaTime answers the step, as physics code expects.
    deltaTime_ = inFixed ? stepSeconds : frameDeltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = frameDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
