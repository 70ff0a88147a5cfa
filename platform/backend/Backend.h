#pragma once
// The backend's dependency check, which gates analytics and the remote-configuration fetch at
// start-up. Its answer runs on the platform worker thread, not the main thread.
#include <functional>
#include <string>

#include "platform/common/AnswerControl.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

// The backend's default application instance.
struct BackendApp {
    std::string name;
};

struct BackendControl {
    // Fail reports `failureStatus`; NeverAnswer leaves the check pending for ever.
    AnswerControl check{AnswerMode::Succeed, 0.1, {}};
    DependencyStatus failureStatus = DependencyStatus::UnavailableOther;
};

class Backend {
public:
    // Starts the check; `done` runs on the worker thread once it answers (after the control's delay
    // on engine::Clock).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static const BackendApp& DefaultInstance();

    static void SetControl(const BackendControl& control);
    static BackendControl Control();
};

}  // namespace platform
