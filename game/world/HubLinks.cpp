#include "game/meta/Lore.h"
#include "game/world/HubLinks.h"

#include <memory>

#include "game/common/TimeHandler.h"
#include "game/hero/CloudManager.h"
#include "game/monetisation/ReviewHelper.h"
#include "platform/cloud/GameServices.h"

namespace game::HubLinks {

bool CheckIsNewSeason() { return false; }

engine::TimeSpan GetTimeLeftUntilNewSeason() {
    const TimeHandler* clock = TimeHandler::Instance();
    const engine::DateTime now = clock ? clock->GetTimeNow(TimeSource::CachedServer, true) : engine::DateTime::UtcNow();
    // Days to the next Monday (a week on a Monday itself), at midnight.
    const int today = static_cast<int>(now.DayOfWeek());  // Sunday 0 .. Saturday 6
    const int days = (8 - today) % 7 == 0 ? 7 : (8 - today) % 7;
    const engine::DateTime midnight = now - now.TimeOfDay();
    return midnight.AddDays(days) - now;
}

void ForceShowContractsRedDot() {}
void ForceShowAchievementsRedDot() {}
void InitLore() { LoreFactory::Instance().Init(); }
void PrepareInAppReview() {
    if (auto* review = InAppReviewManager::Instance()) review->StartRequestFlowForInAppReview();
}

void TryDoConsent() { ConsentForm::TryDoConsent(); }
void HideSeasonChest() {}

bool IsSignedIn() { return platform::GameServices::Get().IsSignedIn(); }

void TrySignIn() {
    // The answer to this request only: a later sign-out (from the settings) is none of its business.
    static auto* pending = new platform::Subscription();
    auto answered = std::make_shared<bool>(false);
    *pending = platform::GameServices::Get().OnSignInStatusChanged([answered](const platform::SignInEvent& e) {
        if (*answered) return;
        *answered = true;
        if (e.status == platform::SignInStatus::SignedIn) {
            CloudManager::Instance().CheckHasCloudSave([] {});
        } else {
            CloudManager::Instance().SetAuthenticateAtStartUp(false);
        }
    });
    platform::GameServices::Get().SignIn();
}

}  // namespace game::HubLinks
