/*
 * Passes the world hub's questions and requests on to the managers and panels that own them, so
 * callers need just this one header. The state behind the answers lives in those owners, and a
 * review manager or chest panel that the scene lacks is skipped. TrySignIn has logic of its own:
 * it prefers the settings view and otherwise listens for the sign-in answer itself.
 */
#include "game/meta/AchievementManager.h"
#include "game/meta/CardUpgradeManager.h"
#include "game/meta/CardView.h"
#include "game/meta/Lore.h"
#include "game/world/HubLinks.h"

#include <memory>

#include "game/common/TimeHandler.h"
#include "game/hero/CloudManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/RedDot.h"
#include "game/world/SettingsView.h"
#include "platform/cloud/GameServices.h"

namespace game::HubLinks {

bool CheckIsNewSeason() { return PvPSeasonChest::Instance().CheckIsNewSeason(); }

engine::TimeSpan GetTimeLeftUntilNewSeason() { return PvPSeasonManager::Instance().GetTimeLeftUntilNewSeason(); }

void ForceShowContractsRedDot() { RedDotManager::ForceOn(RedDotType::ContractsHUD); }
void ForceShowAchievementsRedDot() { RedDotManager::ForceOn(RedDotType::AchivementsHUD); }
int GetNumberOfContractsAvailableForCollection() {
    return AchievementManager::Instance().GetNumberOfContractsAvailablebleForCollection();
}
int GetNumberOfAchievementsAvailableForCollection() {
    return AchievementManager::Instance().GetNumberOfAchivementsAvailablebleForCollection();
}
bool HasUnlockedLoreNotViewed() { return LoreFactory::Instance().HasUnlockedLoreNotViewed(); }
bool HasUnlockedLoreNotViewed(EnemyPrefab boss) { return LoreFactory::Instance().HasUnlockedLoreNotViewed(boss); }
bool HasViewedCardsThisSession() { return CardView::HasViewedCardsThisSession; }
bool HasUpgradedAnyCards() { return CardUpgradeManager::HasUpgradedAnyCards(); }
std::vector<BossLorePage> GetLoreForBoss(EnemyPrefab boss) {
    std::vector<BossLorePage> pages;
    for (const Lore* page : LoreFactory::Instance().GetLoreForBoss(boss)) {
        // The unread flag is a snapshot from this call, while the text is fetched when the caller
        // runs the function. The lambda keeps a bare pointer, so the page must outlive the
        // returned list.
        pages.push_back({page->HasBeenUnlockedButNotViewed(), [page] { return page->GetText(); }});
    }
    return pages;
}
void InitLore() { LoreFactory::Instance().Init(); }
void PrepareInAppReview() {
    if (auto* review = InAppReviewManager::Instance()) review->StartRequestFlowForInAppReview();
}

void TryDoConsent() { ConsentForm::TryDoConsent(); }
void HideSeasonChest() {
    if (SeasonChestPanel* panel = SeasonChestPanel::Current()) panel->HideChest();
}

bool IsSignedIn() { return platform::GameServices::Get().IsSignedIn(); }

void TrySignIn() {
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        if (auto* settings = views->GetView<SettingsView>(ViewType::Settings)) {
            settings->TrySignIn();
            return;
        }
    }
    // The answer to this request only: a later sign-out (from the settings) is none of its business.
    static auto* pending = new platform::Subscription();
    // Each request gets its own flag, shared with the callback so that it outlives this function.
    auto answered = std::make_shared<bool>(false);
    *pending = platform::GameServices::Get().OnSignInStatusChanged([answered](const platform::SignInEvent& e) {
        if (*answered) return;
        *answered = true;
        if (e.status == platform::SignInStatus::SignedIn) {
            CloudManager::Instance().CheckHasCloudSave([] {});
        } else {
            // A first answer other than SignedIn also stops the game from authenticating at
            // start-up.
            CloudManager::Instance().SetAuthenticateAtStartUp(false);
        }
    });
    // Called after the listener is in place, so an answer that comes at once is not missed.
    platform::GameServices::Get().SignIn();
}

}  // namespace game::HubLinks
