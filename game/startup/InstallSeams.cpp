/*
 * Connects interfaces declared elsewhere in the game to the objects that implement them, by
 * passing each interface the address of its implementation. The start-up's own services go in
 * first, then the fight-done adapter and the managers. What is installed is either a static object
 * or a singleton, since it has to stay valid for the whole process.
 */
#include "game/startup/InstallSeams.h"

#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/battle/HeroSkills.h"
#include "game/battle_ui/FightDoneServices.h"
#include "game/battle_ui/RewardedAdverts.h"
#include "game/hero/Achievements.h"
#include "game/hero/AnalyticsEvents.h"
#include "game/hero/SceneLoader.h"
#include "game/intro/IntroAnalytics.h"
#include "game/meta/AchievementManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/skills/HeroSkillAnswers.h"
#include "game/world/GameInitializer.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"

namespace game {
namespace {

// Holds no state; each call is passed straight on to the scene loader, the analytics or the
// world's start routine.
class StartupFightDone final : public FightDoneServices {
public:
    void LoadFightScene(LocationID location) override { SceneLoader::LoadFightScene(location); }
    // The fight's set-up and the fight-done view name their funnel steps.
    bool TryTriggerStartFunnel(std::string_view step) override {
        return AnalyticsManager::Instance().TryTriggerStartFunnel(step);
    }
    bool OpenStartupIAP(bool openContractsAfter) override {
        return GameInitializer::OpenStartupIAP(openContractsAfter);
    }
};

}  // namespace

void InstallSeams() {
    InstallStartupServices();
    // Static because only its address is handed over, and that must still be valid after this
    // function has returned.
    static StartupFightDone fightDone;
    FightDoneServices::Install(&fightDone);
    HeroSkills::Install(&HeroSkillAnswers::Get());
    AchievementProgress::Install(&AchievementManager::Instance());
    // One manager stands behind this interface and the intro's, so both report to the same place.
    AnalyticsEvents::Install(&AnalyticsManager::Instance());
    IntroAnalytics::Install(&AnalyticsManager::Instance());
    RewardedAdverts::Install(&AdsManager::Instance());
    PurchasedValue::Install(&IAPPurchaseHistoryManager::Instance());
}

}  // namespace game
