#pragma once
// How a local stand-in answers an asynchronous request. Tests (and a developer trying the offline
// paths by hand) switch a service to failing, late or silent answers.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/MainThread.h"

namespace platform {

enum class AnswerMode {
    Succeed,
    Fail,
    NeverAnswer,
};

struct AnswerControl {
    AnswerMode mode = AnswerMode::Succeed;
    // Seconds on engine::Clock's steady time before the answer is posted to the main thread.
    double delaySeconds = 0.0;
    // Error text reported when mode is Fail.
    std::string failureMessage = "Simulated failure";
};

// Posts `answer(succeeded, error)` to the main thread after the control's delay; nothing at all
// when the control never answers.
inline void PostAnswer(const AnswerControl& control, std::function<void(bool, const std::string&)> answer) {
    if (control.mode == AnswerMode::NeverAnswer || !answer) return;
    const bool ok = control.mode == AnswerMode::Succeed;
    auto work = [answer = std::move(answer), ok, message = ok ? std::string() : control.failureMessage] {
        answer(ok, message);
    };
    if (control.delaySeconds > 0.0) {
        engine::MainThread::PostAfter(control.delaySeconds, std::move(work));
    } else {
        engine::MainThread::Post(std::move(work));
    }
}

// Runs `work` on the main thread after `delaySeconds`, unless `generation` has moved on by then:
// a stand-in bumps its generation when it is reset, so answers of the old one are dropped.
// `generation` must live for the process (a stand-in's static state).
inline void PostUnlessReset(const int& generation, double delaySeconds, std::function<void()> work) {
    auto guarded = [&generation, expected = generation, work = std::move(work)] {
        if (generation == expected) work();
    };
    if (delaySeconds > 0.0) {
        engine::MainThread::PostAfter(delaySeconds, std::move(guarded));
    } else {
        engine::MainThread::Post(std::move(guarded));
    }
}

}  // namespace platform
