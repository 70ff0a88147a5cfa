#include "game/meta/AchievementManager.h"

#include "engine/core/Log.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveData.h"

namespace game {
namespace {

// A cell naming a value (or holding a listed number); `fallback` when it names none.
template <class E>
E ParseCell(const BalancingRow& row, std::string_view column, E fallback) {
    return engine::EnumParse<E>(row.GetString(column)).value_or(fallback);
}

}  // namespace

void AchievementManager::Init(const BalancingTable& rows) {
    allAchievements.clear();
    allAchievements.reserve(rows.size());
    for (const BalancingRow& row : rows) {
        allAchievements.push_back(CreateAchievement(ParseCell(row, "ID", AchievementID::KillEnemyProgress),
                                                    ParseCell(row, "Type", AchievementType::Progress),
                                                    row.GetInt("ProgressToReach"), row.GetInt("Reward"),
                                                    row.GetInt("OrderInUI")));
    }
}

std::shared_ptr<Achievement> AchievementManager::CreateAchievement(AchievementID id, AchievementType type,
                                                                   int progressToReach, int rubyReward,
                                                                   int orderInUI) {
    auto achievement = std::make_shared<Achievement>();
    achievement->ID = id;
    achievement->Type = type;
    achievement->ProgressToReach = progressToReach;
    achievement->RubyReward = rubyReward;
    achievement->OrderInUI = orderInUI;
    return achievement;
}

void Achievement::AddProgress(int amount) {
    if (CurrentProgress < ProgressToReach) CurrentProgress += amount;
    if (CurrentProgress > ProgressToReach) CurrentProgress = ProgressToReach;
}

void AchievementManager::AddProgress(int amount, AchievementID id) {
    const std::shared_ptr<Achievement> record = FindAchievement(id);
    if (!record) return;
    if (record->Type != AchievementType::Progress &&
        !Party::Instance().GetHeroCharacter().HasActiveContract(static_cast<int>(id))) {
        return;
    }
    record->AddProgress(amount);
}

void AchievementManager::AddGetGoldProgress(int amount) {
    AddProgress(amount, AchievementID::GainGoldDaily);
    AddProgress(amount, AchievementID::GainGoldWeekly);
}

void AchievementManager::AddSpendGoldProgress(int cost) {
    AddProgress(cost, AchievementID::SpendGoldProgress);
}

void AchievementManager::AddPremiumProgress(int cost) {
    AddProgress(cost, AchievementID::SpendPremiumCurrencyProgress);
}

void AchievementManager::AddTryDifferentSkillsProgress() {
    AddProgress(1, AchievementID::TryNumberOfSkillsProgress);
}

std::shared_ptr<Achievement> AchievementManager::FindAchievement(AchievementID id) const {
    for (const auto& achievement : allAchievements) {
        if (achievement->ID == id) return achievement;
    }
    return nullptr;
}

void AchievementManager::AddProgressCamps() {
    AddProgress(1, AchievementID::VisitCamps);
    AddProgress(1, AchievementID::VisitCampsWeekly);
}

void AchievementManager::AddProgressPvP() {
    AddProgress(1, AchievementID::TryPvP);
    AddProgress(1, AchievementID::TryPvPWeekly);
}

void AchievementManager::AddProgressTreasureRun() {
    AddProgress(1, AchievementID::TryTreasureRun);
}

void AchievementManager::AddBrewerySlotProgress() {
    AddProgress(1, AchievementID::UnlockBrewingSlotProgress);
}

void AchievementManager::AddProgressBuyFromStore() {
    AddProgress(1, AchievementID::PurchaseItemsInStore);
}

void AchievementManager::AddSecretChestProgress() {
    AddProgress(1, AchievementID::FindBountyChestProgress);
    AddProgress(1, AchievementID::FindBountyChestProgressDaily);
    AddProgress(1, AchievementID::FindBountyChestProgressWeekly);
}

void AchievementManager::AddProgressGoldenEnemy() {
    AddProgress(1, AchievementID::DefeatGoldenEnemiesWeekly);
    AddProgress(1, AchievementID::DefeatGoldenEnemyDaily);
}

void AchievementManager::AddKillProgress() {
    AddProgress(1, AchievementID::KillEnemyProgress);
    AddProgress(1, AchievementID::KillEnemyProgressDaily);
    AddProgress(1, AchievementID::KillEnemyProgressWeekly);
}

void AchievementManager::FinishLevelProgress() { AddProgress(1, AchievementID::FinishLevelsProgress); }

void AchievementManager::FinishObsidianLevelProgress() { AddProgress(1, AchievementID::FinishObsidianLevelsProgress); }

std::vector<PersistAchievement> AchievementManager::GetAchevementsForSave() const {
    std::vector<PersistAchievement> records;
    records.reserve(allAchievements.size());
    for (const auto& achievement : allAchievements) records.emplace_back(*achievement);
    return records;
}

std::vector<PersistAchievement> AchievementManager::GetContractsForSave() const {
    const Character& hero = Party::Instance().GetHeroCharacter();
    std::vector<PersistAchievement> records;
    for (AchievementType type : {AchievementType::Daily, AchievementType::Weekly}) {
        for (const auto& contract : hero.GetContracts(type)) records.emplace_back(*contract);
    }
    return records;
}

void AchievementManager::LoadAchevements(const std::vector<PersistAchievement>& achievements) {
    for (const PersistAchievement& record : achievements) record.LoadAchievement(allAchievements);
}

void AchievementManager::LoadContracts(engine::DateTime lastDaily, engine::DateTime lastWeekly,
                                       const std::vector<PersistAchievement>& contracts) {
    lastDailyRefresh = lastDaily;
    lastWeeklyRefresh = lastWeekly;
    std::vector<std::shared_ptr<Achievement>> daily;
    std::vector<std::shared_ptr<Achievement>> weekly;
    for (const PersistAchievement& record : contracts) {
        auto contract = FindAchievement(record.ID);
        // One contract the catalogue no longer has must not cost the player the others.
        if (!contract) {
            engine::Log::Error("Failed to load daily quests: no contract " + engine::EnumToString(record.ID) +
                               " in the catalogue");
            continue;
        }
        contract->LoadProgress(record.CurrentProgress, record.RewardCollected);
        if (contract->Type == AchievementType::Daily) daily.push_back(contract);
        if (contract->Type == AchievementType::Weekly) weekly.push_back(contract);
    }
    Character& hero = Party::Instance().GetHeroCharacter();
    hero.WriteOverContracts(daily, AchievementType::Daily);
    hero.WriteOverContracts(weekly, AchievementType::Weekly);
}

void AchievementManager::ResetForTests() {
    allAchievements.clear();
    lastDailyRefresh = engine::DateTime::MinValue();
    lastWeeklyRefresh = engine::DateTime::MinValue();
}

}  // namespace game
