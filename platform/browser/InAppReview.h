#pragma once
// The in-app review prompt. The desktop has no store prompt: both steps complete (after the
// control's delay) and log, so the game's review path runs as it does on a phone.
#include <cstdint>
#include <variant>

#include "platform/common/AnswerControl.h"
#include "platform/common/Task.h"

namespace platform {

// What a pre-fetch hands to the launch.
struct ReviewInfo {
    uint64_t id = 0;
};

struct InAppReviewControl {
    AnswerControl request{AnswerMode::Succeed, 0.2, "Review information unavailable (simulated)"};
    AnswerControl launch{AnswerMode::Succeed, 0.5, "Review prompt failed (simulated)"};
};

class InAppReview {
public:
    // The pre-fetch; the task ends on the main thread's queue.
    static Task<ReviewInfo> RequestReviewFlow();
    // Shows the prompt with pre-fetched information; the task ends when the prompt is closed.
    static Task<std::monostate> LaunchReviewFlow(const ReviewInfo& info);

    static void SetControl(const InAppReviewControl& control);
    static InAppReviewControl Control();
};

}  // namespace platform
