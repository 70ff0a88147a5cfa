/*
 * Answers advert requests from a stored control that SetControl replaces. Show works on its own
 * copy, taken under the lock, and leaves the delay and the callback to PostAnswer.
 */
#include "platform/adverts/RewardedAdverts.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

struct AdvertState {
    std::mutex mutex;
    RewardedAdvertsControl control;
};

AdvertState& State() {
    static AdvertState* state = new AdvertState();
    return *state;
}

}  // namespace

bool RewardedAdverts::IsLoaded() {
    return Control().loaded;
}

void RewardedAdverts::Show(std::function<void(bool watched, const std::string& error)> done) {
    RewardedAdvertsControl control = Control();
    // Changes only the local copy, so the stored show answer is still there once an advert is
    // marked as loaded.
    if (!control.loaded) control.show = AnswerControl{AnswerMode::Fail, 0.0, "Ad not loaded"};
    PostAnswer(control.show, std::move(done));
}

void RewardedAdverts::SetControl(const RewardedAdvertsControl& control) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.control = control;
}

RewardedAdvertsControl RewardedAdverts::Control() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.control;
}

}  // namespace platform
