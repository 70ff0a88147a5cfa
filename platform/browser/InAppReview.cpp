/*
 * Both steps follow one pattern: make a task source, give PostAnswer a callback that holds a copy
 * of it, and return the task at once. The callback later ends the task with a result or the
 * control's error text. The request step numbers each review, and the launch step carries that
 * number into its log line.
 */
#include "platform/browser/InAppReview.h"

#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace platform {
namespace {

struct ReviewState {
    std::mutex mutex;
    InAppReviewControl control;
    std::atomic<uint64_t> nextId{1};
};

ReviewState& State() {
    static ReviewState* state = new ReviewState();
    return *state;
}

}  // namespace

Task<ReviewInfo> InAppReview::RequestReviewFlow() {
    TaskSource<ReviewInfo> source;
    // Taken when the request is made, so failed requests use up a number too. Counting starts at
    // 1, which sets a real review apart from a default ReviewInfo with 0.
    const auto id = State().nextId++;
    PostAnswer(Control().request, [source, id](bool ok, const std::string& error) {
        if (ok) {
            source.SetResult(ReviewInfo{id});
        } else {
            source.SetError(error);
        }
    });
    return source.GetTask();
}

Task<std::monostate> InAppReview::LaunchReviewFlow(const ReviewInfo& info) {
    TaskSource<std::monostate> source;
    // Copies the number out of info, because the caller's object may be gone when the answer
    // comes.
    PostAnswer(Control().launch, [source, id = info.id](bool ok, const std::string& error) {
        if (ok) {
            engine::Log::Info("In-app review prompt shown and closed (review " + std::to_string(id) + ")");
            source.SetResult(std::monostate{});
        } else {
            engine::Log::Warning("In-app review prompt failed: " + error);
            source.SetError(error);
        }
    });
    return source.GetTask();
}

void InAppReview::SetControl(const InAppReviewControl& control) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.control = control;
}

InAppReviewControl InAppReview::Control() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.control;
}

}  // namespace platform
