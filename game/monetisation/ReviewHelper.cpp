/*
 * Sends a rating request along a chain of fallbacks and runs the consent request at start-up.
 * ShowRate takes the prompt path only with the remote switch on and a manager present, and each
 * break in that path ends at SendToStore, apart from one beta case. The manager works in two steps
 * that share reviewInfo_: the pre-fetch fills it and the launch uses it up, so the pre-fetch has
 * to finish first. Consent runs through callbacks, from the update to OnConsentInfoUpdated to the
 * form.
 */
#include "game/monetisation/ReviewHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/common/ProcessReset.h"
#include "game/common/RemoteConfigValues.h"
#include "platform/browser/Browser.h"
#include "platform/consent/Consent.h"
#include "platform/device/Device.h"

namespace game {
namespace {

// The constant exists only for its initialiser, which registers the platform form's reset during
// static initialisation.
[[maybe_unused]] const bool kReset = ProcessReset::Register("Consent", [] { platform::ConsentForm::ResetForTests(); });

}  // namespace

namespace {
int timesRateShown = 0;
}  // namespace

int ReviewHelper::TimesRateShown() { return timesRateShown; }

void ReviewHelper::ShowRate() {
    ++timesRateShown;
    if (!RemoteConfigValues::Instance().UseInAppReview) {
        SendToStore();
        return;
    }
    // Catches only what is thrown while the prompt is being started; a launch that fails later is
    // dealt with inside ShowInAppFlow.
    try {
        InAppReviewManager* manager = InAppReviewManager::Instance();
        if (!manager) {
            // A scene without a review manager has no prompt to show.
            SendToStore();
            return;
        }
        manager->ShowInAppReview();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The review prompt could not be started: ") + error.what());
        SendToStore();
    }
}

bool ReviewHelper::SendToStore() { return platform::Browser::OpenConfiguredLink(kStorePage); }
bool ReviewHelper::OpenFBPage() { return platform::Browser::OpenConfiguredLink(kCommunityGroupPage); }
bool ReviewHelper::OpenXPage() { return platform::Browser::OpenConfiguredLink(kMakerProfilePage); }
bool ReviewHelper::OpenDiscordPage() { return platform::Browser::OpenConfiguredLink(kChatServerInvite); }

void InAppReviewManager::StartRequestFlowForInAppReview() { StartCoroutine(StartRequestFlow()); }

void InAppReviewManager::ShowInAppReview() { StartCoroutine(ShowInAppFlow()); }

engine::Routine InAppReviewManager::StartRequestFlow() {
    // Every pre-fetch asks through a new handle.
    hasHandle_ = true;
    platform::Task<platform::ReviewInfo> request = platform::InAppReview::RequestReviewFlow();
    auto answered = [request] { return request.IsCompleted(); };
    // Suspends the routine until the task is complete, whether it succeeded or failed, so the
    // result may be read only after the success check below.
    co_await engine::WaitUntil(answered);
    if (request.IsCompletedSuccessfully()) {
        reviewInfo_ = request.Result();
    } else {
        engine::Log::Warning("The review prompt could not be prepared: " + request.Error());
    }
}

engine::Routine InAppReviewManager::ShowInAppFlow() {
    // Starts as true so that a missing handle or missing information counts as a failed launch and
    // takes the same fallback.
    bool failed = true;
    if (hasHandle_ && reviewInfo_) {
        platform::Task<std::monostate> launch = platform::InAppReview::LaunchReviewFlow(*reviewInfo_);
        auto closed = [launch] { return launch.IsCompleted(); };
        co_await engine::WaitUntil(closed);
        failed = launch.IsFaulted();
    }
    // The information serves one launch. Another ShowInAppReview without a new pre-fetch finds it
    // empty and goes to the fallback.
    reviewInfo_.reset();
    if (!failed) co_return;
    // The store page is held back when the configured beta version equals the running version.
    // With no value set, or a different version, it opens.
    const auto& beta = RemoteConfigValues::Instance().BetaThankYouPopUpActiveIn;
    if (!beta || *beta != platform::Device::ApplicationVersion()) ReviewHelper::SendToStore();
}

void ConsentForm::TryDoConsent() {
    try {
        platform::ConsentInformation::Update(platform::ConsentRequestParameters{},
                                             [](std::optional<platform::FormError> error) {
                                                 OnConsentInfoUpdated(error ? std::optional(error->message) : std::nullopt);
                                             });
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Consent could not be asked for: ") + error.what());
    }
}

// An empty optional means the update succeeded. After an error the form is not loaded, and the
// request is not repeated here.
void ConsentForm::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        engine::Log::Error("Consent information could not be updated: " + *error);
        return;
    }
    platform::ConsentForm::LoadAndShowConsentFormIfRequired([](std::optional<platform::FormError> dismissal) {
        if (dismissal) engine::Log::Error("The consent form closed with an error: " + dismissal->message);
    });
}

}  // namespace game
