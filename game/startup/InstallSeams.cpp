#include "game/startup/InstallSeams.h"

#include "game/hero/Achievements.h"
#include "game/battle_ui/RewardedAdverts.h"
#include "game/hero/AnalyticsEvents.h"
#include "game/meta/AchievementManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"

namespace game {

void InstallSeams() {
    AchievementProgress::Install(&AchievementManager::Instance());
    AnalyticsEvents::Install(&AnalyticsManager::Instance());
    RewardedAdverts::Install(&AdsManager::Instance());
    PurchasedValue::Install(&IAPPurchaseHistoryManager::Instance());
}

}  // namespace game
