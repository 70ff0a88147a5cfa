#pragma once
// The review prompt and the game's pages. ReviewHelper decides between the in-app review prompt
// and the app's store page and opens the store and community pages (their addresses are the
// links of assets/config/links.json). InAppReviewManager, a component of the world and fight
// scenes, pre-fetches the platform's review prompt and launches it; a failed launch falls back to
// the store page. ConsentForm asks the consent service whether advertising consent is needed and
// shows its form when it is.
#include <optional>

#include "engine/core/Routine.h"
#include "game/common/Singleton.h"
#include "platform/browser/InAppReview.h"

namespace game {

class ReviewHelper {
public:
    static constexpr const char* kStorePage = "StorePage";
    static constexpr const char* kCommunityGroupPage = "CommunityGroupPage";
    static constexpr const char* kMakerProfilePage = "MakerProfilePage";
    static constexpr const char* kChatServerInvite = "ChatServerInvite";

    // The in-app prompt while the remote switch allows it and the scene has a review manager;
    // else, or when starting the prompt fails, the store page.
    static void ShowRate();
    // How often the rating was asked for since the process started (the prompt or the store page).
    static int TimesRateShown();
    // False (logged by the browser) when the page could not be opened.
    static bool SendToStore();
    static bool OpenFBPage();
    static bool OpenXPage();
    static bool OpenDiscordPage();
};

class InAppReviewManager : public SceneSingleton<InAppReviewManager> {
public:
    // The pre-fetch, kept until the next launch.
    void StartRequestFlowForInAppReview();
    // Launches the prompt with the kept information.
    void ShowInAppReview();

    bool HasHandle() const { return hasHandle_; }
    bool HasReviewInfo() const { return reviewInfo_.has_value(); }

private:
    engine::Routine StartRequestFlow();
    engine::Routine ShowInAppFlow();

    bool hasHandle_ = false;
    std::optional<platform::ReviewInfo> reviewInfo_;
};

class ConsentForm : public engine::Component {
public:
    // Asks for an update of the consent information, then shows the form when consent is
    // required. Errors are logged; nothing waits for the answer.
    static void TryDoConsent();
    static void OnConsentInfoUpdated(const std::optional<std::string>& error);
};

}  // namespace game
