#pragma once
// The achievement and contract records the hero holds, and the progress the floors below the meta
// progression report. The records are counted goals that pay rubies, one per row of
// "contractsdata": permanent achievements have the type Progress; Daily and Weekly records are
// contracts, of which the hero holds a few at a time (the hero keeps the same record objects as
// the catalogue, so progress shows in both places).
//
// The catalogue itself (game/meta/AchievementManager) sits above the fight; the profile, the
// battle and the road stops report progress through AchievementProgress, which the catalogue
// implements and the start-up installs.
#include <string>

#include "engine/core/Enum.h"
#include "game/common/Installed.h"

namespace game {

#define ASHROAD_ACHIEVEMENT_TYPE_LIST(X) X(Progress, 0) X(Daily) X(Weekly)
ASHROAD_ENUM(AchievementType, int, ASHROAD_ACHIEVEMENT_TYPE_LIST)
#undef ASHROAD_ACHIEVEMENT_TYPE_LIST

// What a record counts. The names are table cells and translation keys; the numbers are saved.
#define ASHROAD_ACHIEVEMENT_ID_LIST(X)                                                                       \
    X(KillEnemyProgress, 0)                                                                                  \
    X(FinishDailyQuestsProgress) X(FinishWeeklyQuestProgress) X(GetEpicSkillsProgress)                       \
        X(TryNumberOfSkillsProgress) X(SpendGoldProgress) X(SpendPremiumCurrencyProgress)                    \
            X(FindBountyChestProgress) X(UnlockBrewingSlotProgress) X(UseAngelOfDeathProgress)               \
                X(FinishLevelsProgress) X(FinishObsidianLevelsProgress) X(KillEnemyProgressDaily)            \
                    X(FindBountyChestProgressDaily) X(GetEpicSkillsProgressDaily) X(KillEnemyProgressWeekly) \
                        X(GetEpicSkillsProgressWeekly) X(FindBountyChestProgressWeekly)                      \
                            X(GetHitByArrowsProgressDaily) X(GetHitByArrowsProgressWeekly) X(GainGoldDaily)  \
                                X(GainGoldWeekly) X(DieDaily) X(CollectFreePackage) X(TryPvP)                \
                                    X(TryTreasureRun) X(DefeatGoldenEnemyDaily) X(VisitCamps)                \
                                        X(TryPvPWeekly) X(VisitCampsWeekly) X(DefeatGoldenEnemiesWeekly)     \
                                            X(PurchaseItemsInStore) X(UnlockLore)
ASHROAD_ENUM(AchievementID, int, ASHROAD_ACHIEVEMENT_ID_LIST)
#undef ASHROAD_ACHIEVEMENT_ID_LIST

class Achievement {
public:
    AchievementID ID = AchievementID::KillEnemyProgress;
    AchievementType Type = AchievementType::Progress;
    int RubyReward = 0;
    int ProgressToReach = 0;
    // Sort key in the achievement view; -1 keeps the record out of it.
    int OrderInUI = 0;
    bool RewardCollected = false;
    // Shown in the contracts view since it was last drawn; not saved.
    bool IsActiveInUI = false;
    int CurrentProgress = 0;

    // The save loader's way in: no side effect.
    void LoadProgress(int currentProgress, bool rewardCollected) {
        CurrentProgress = currentProgress;
        RewardCollected = rewardCollected;
    }
    // "Achievements.<id>.Header", and ".Description" with the goal in {0}, translated.
    std::string GetHeader() const;
    std::string GetDescription() const;
    bool ProgressGoalReached() const { return CurrentProgress >= ProgressToReach; }
    // Adds while below the goal (a negative amount lowers it), then caps at the goal.
    void AddProgress(int amount);
    bool CanBeCollected() const { return ProgressGoalReached() && !RewardCollected; }
    void ResetCurrentProgress() {
        CurrentProgress = 0;
        RewardCollected = false;
    }
    // Pays the rubies once, with the HUD's gain animation. Callers check the goal first.
    void CollectReward();
};

// What the floors below the meta progression report. Installed once at start-up (the achievement
// catalogue); asking before that fails, naming it.
class AchievementProgress : public InstalledInterface<AchievementProgress> {
public:
    static constexpr const char* kInterfaceName = "AchievementProgress";
    virtual ~AchievementProgress() = default;

    // Progress on the first record with the id; a contract only while the hero holds it.
    virtual void AddProgress(int amount, AchievementID id) = 0;
    // The profile's reports: gold gained, gold and rubies spent, a skill tried for the first time.
    virtual void AddGetGoldProgress(int amount) = 0;
    virtual void AddSpendGoldProgress(int cost) = 0;
    virtual void AddPremiumProgress(int cost) = 0;
    virtual void AddTryDifferentSkillsProgress() = 0;
    // The road stops': one camp visited, one bounty chest opened, one golden enemy defeated.
    virtual void AddProgressCamps() = 0;
    virtual void AddSecretChestProgress() = 0;
    virtual void AddProgressGoldenEnemy() = 0;
    // The fight's: one enemy killed, an epic skill taken, a ranged hit about to land (not an
    // explosion), the angel of death saving the hero, the hero's death, one level finished at
    // its end chest, one obsidian level.
    virtual void AddKillProgress() = 0;
    virtual void AddEpicSkillProgress() = 0;
    virtual void AddFinishedHitByArrowsProgress() = 0;
    virtual void AddAngelOfDeathProgress() = 0;
    virtual void AddDieProgress() = 0;
    virtual void FinishLevelProgress() = 0;
    virtual void FinishObsidianLevelProgress() = 0;
};

}  // namespace game
