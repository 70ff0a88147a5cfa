/*
 * Plays the dependency check in two hops: PostAnswer keeps the delay, then its callback hands the
 * resulting status to the worker, where the caller's function runs. The control is read once when
 * the check starts, so a later SetControl does not change a check already under way.
 */
#include "platform/backend/Backend.h"

#include <mutex>

#include "platform/common/Worker.h"

namespace platform {
namespace {

struct BackendState {
    std::mutex mutex;
    BackendControl control;
};

BackendState& State() {
    static BackendState* state = new BackendState();
    return *state;
}

}  // namespace

// The switch has no default label, so a compiler can warn when a new status is left out. A value
// outside the enum gives "Unknown".
const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

void Backend::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    auto control = Control();
    // A failing check must not report Available, so that setting is replaced by UnavailableOther.
    const auto failure = control.failureStatus == DependencyStatus::Available
                             ? DependencyStatus::UnavailableOther
                             : control.failureStatus;
    // The delay is kept on the main thread's clock; the answer itself is handed to the worker.
    PostAnswer(control.check, [done = std::move(done), failure](bool ok, const std::string&) {
        Worker::Run([done, status = ok ? DependencyStatus::Available : failure] {
            // An empty callback is allowed; the check still runs and its answer is dropped.
            if (done) done(status);
        });
    });
}

const BackendApp& Backend::DefaultInstance() {
    // Built on the first call, which the language makes thread-safe; later calls return the same
    // object.
    static const BackendApp app{"[DEFAULT]"};
    return app;
}

void Backend::SetControl(const BackendControl& control) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.control = control;
}

BackendControl Backend::Control() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.control;
}

}  // namespace platform
