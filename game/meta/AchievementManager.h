#pragma once
// Achievements and contracts: counted goals that pay rubies, one record per row of
// "contractsdata". Permanent achievements have the type Progress; Daily and Weekly records are
// contracts, of which the hero holds three daily ones and one weekly one at a time (the hero keeps
// the same record objects, so progress shows in both places).
//
// The manager owns the records, the progress hooks every countable moment of the game calls, the
// contract rotation (only the contracts view asks for it), the counts behind the HUD's two red
// dots and its share of the save.
#include <array>
#include <functional>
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
    static constexpr int kDailyContracts = 3;
    static constexpr int kWeeklyContracts = 1;

    // Builds the catalogue from the rows of "contractsdata" ("ID" and "Type" as value names or
    // numbers; a cell that names no value gives KillEnemyProgress / Progress). Replaces any
    // catalogue built before.
    void Init(const BalancingTable& rows);
    static std::shared_ptr<Achievement> CreateAchievement(AchievementID id, AchievementType type,
                                                          int progressToReach, int rubyReward, int orderInUI);

    const std::vector<std::shared_ptr<Achievement>>& GetAllAchievements() const { return allAchievements; }
    // The Progress records, in table order.
    std::vector<std::shared_ptr<Achievement>> GetAllProgressAchievements() const;
    // The red dots' counts: collectable contracts (Daily and Weekly records) and achievements.
    int GetNumberOfContractsAvailablebleForCollection() const;
    int GetNumberOfAchivementsAvailablebleForCollection() const;

    // The hero's contracts of the type, drawn anew first (and saved) when he holds none or the
    // day or the week has turned. Only the contracts view asks, when it opens.
    std::vector<std::shared_ptr<Achievement>> GetContracts(AchievementType type);
    bool NeedsRefresh(AchievementType type);

    // Progress on the first record with the id; a contract only while the hero holds it.
    void AddProgress(int amount, AchievementID id) override;

    // The hooks, one per countable moment.
    void AddKillProgress() override;
    void AddEpicSkillProgress() override;
    void AddFinishedHitByArrowsProgress() override;
    void AddAngelOfDeathProgress() override;
    void AddDieProgress() override;
    void FinishLevelProgress() override;
    void FinishObsidianLevelProgress() override;
    void AddGetGoldProgress(int amount) override;
    void AddSpendGoldProgress(int cost) override;
    void AddPremiumProgress(int cost) override;
    void AddTryDifferentSkillsProgress() override;
    void AddProgressCamps() override;
    void AddSecretChestProgress() override;
    void AddProgressGoldenEnemy() override;
    void AddProgressPvP();
    void AddProgressTreasureRun();
    void AddBrewerySlotProgress();
    void AddProgressFreePackage();
    void AddProgressBuyFromStore();
    void AddProgressLore();
    void AddFinishedDailyQuestProgress();
    void AddFinishedWeeklyQuestProgress();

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

    // When the daily and weekly contracts were last drawn (game clock).
    engine::DateTime lastDailyRefresh;
    engine::DateTime lastWeeklyRefresh;

    // Whether the free in-app gift can be collected now (the purchases answer; the draw leaves
    // its contract out otherwise).
    std::function<bool()> CanCollectFreeGift;

    // An empty catalogue and no dates (tests).
    void ResetForTests();

private:
    friend class Singleton<AchievementManager>;
    AchievementManager() = default;

    void FetchNewContracts(AchievementType type);
    std::vector<std::shared_ptr<Achievement>> GetNewContracts(int count, AchievementType type) const;

    std::vector<std::shared_ptr<Achievement>> allAchievements;
    // The first record of each id, so a hook costs no search.
    std::array<std::shared_ptr<Achievement>, engine::EnumCount<AchievementID>()> firstById{};
};

}  // namespace game
