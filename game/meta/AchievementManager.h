#pragma once
// Achievements and contracts: counted goals that pay rubies, one record per row of
// "contractsdata". Permanent achievements have the type Progress; Daily and Weekly records are
// contracts, of which the hero holds a few at a time (the hero keeps the same record objects, so
// progress shows in both places).
//
// Only what the save reads and writes lives here so far: the catalogue, its records' progress and
// reward flags, the hero's held contracts and the two dates of the last contract draw.
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "game/common/CSVReader.h"
#include "game/common/Singleton.h"
#include "game/hero/Achievements.h"

namespace game {

struct PersistAchievement;

class AchievementManager : public Singleton<AchievementManager>, public AchievementProgress {
public:
    // Builds the catalogue from the rows of "contractsdata" ("ID" and "Type" as value names or
    // numbers; a cell that names no value gives KillEnemyProgress / Progress). Replaces any
    // catalogue built before.
    void Init(const BalancingTable& rows);
    static std::shared_ptr<Achievement> CreateAchievement(AchievementID id, AchievementType type,
                                                          int progressToReach, int rubyReward, int orderInUI);

    const std::vector<std::shared_ptr<Achievement>>& GetAllAchievements() const { return allAchievements; }

    // Progress on the first record with the id; a contract only while the hero holds it.
    void AddProgress(int amount, AchievementID id) override;
    // The profile's reports: gold gained (the daily and weekly gold contracts), gold and rubies
    // spent, and a skill tried for the first time.
    void AddGetGoldProgress(int amount) override;
    void AddSpendGoldProgress(int cost) override;
    void AddPremiumProgress(int cost) override;
    void AddTryDifferentSkillsProgress() override;
    // The first record with the id, or null.
    std::shared_ptr<Achievement> FindAchievement(AchievementID id) const;
    engine::DateTime GetLastRefreshDateDaily() const { return lastDailyRefresh; }
    engine::DateTime GetLastRefreshDateWeekly() const { return lastWeeklyRefresh; }

    // Save support. Every catalogue record in catalogue order; the hero's contracts, daily first.
    std::vector<PersistAchievement> GetAchevementsForSave() const;
    std::vector<PersistAchievement> GetContractsForSave() const;
    void LoadAchevements(const std::vector<PersistAchievement>& achievements);
    // Stores the two dates, gives each saved contract's record its progress and hands them to the
    // hero. A saved contract the catalogue lacks is logged and left out; the others still load.
    void LoadContracts(engine::DateTime lastDaily, engine::DateTime lastWeekly,
                       const std::vector<PersistAchievement>& contracts);

    // Progress counted by the road stops: one camp visited (VisitCamps, VisitCampsWeekly), one
    // bounty chest opened (FindBountyChestProgress and its daily and weekly contracts), one golden
    // enemy defeated (DefeatGoldenEnemiesWeekly, DefeatGoldenEnemyDaily).
    void AddProgressCamps() override;
    void AddSecretChestProgress() override;
    void AddProgressGoldenEnemy() override;
    // Progress counted by the road into a fight: a PvP race started (TryPvP, TryPvPWeekly), the
    // treasure level started (TryTreasureRun); and a brewery slot bought (UnlockBrewingSlotProgress).
    void AddProgressPvP();
    void AddProgressTreasureRun();
    void AddBrewerySlotProgress();
    // One item bought in the gold store or the black market (PurchaseItemsInStore).
    void AddProgressBuyFromStore();
    // Progress counted by the fight: one enemy killed (KillEnemyProgress and its daily and weekly
    // contracts), one level finished at its end chest, one obsidian level finished.
    void AddKillProgress() override;
    void FinishLevelProgress() override;
    void FinishObsidianLevelProgress() override;

    // When the daily and weekly contracts were last drawn (game clock).
    engine::DateTime lastDailyRefresh;
    engine::DateTime lastWeeklyRefresh;

    // An empty catalogue and no dates (tests).
    void ResetForTests();

private:
    friend class Singleton<AchievementManager>;
    AchievementManager() = default;

    std::vector<std::shared_ptr<Achievement>> allAchievements;
};

}  // namespace game
