/*
 * Builds the catalogue of achievements and contracts from balancing rows, counts game events into
 * its records and swaps the daily and weekly contracts when their time is up. Init comes first,
 * since loading, counting and drawing look up the records it made. The hooks pass their event to
 * AddProgress, which finds the record by id and leaves a contract alone unless the hero holds it.
 * GetContracts drives the rotation: it tests the refresh date, pays finished contracts, draws new
 * ones and saves. The hero is handed the catalogue's own shared records, not copies, so progress
 * counted here shows in his contracts.
 */
#include "game/meta/AchievementManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/HelperMethods.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/Party.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/MetaRedDots.h"
#include "game/meta/MetaScreens.h"

namespace game {
namespace {

// The rotation's clock.
using MetaScreens::Now;

// A cell naming a value (or holding a listed number); `fallback` when it names none.
template <class E>
E ParseCell(const BalancingRow& row, std::string_view column, E fallback) {
    return engine::EnumParse<E>(row.GetString(column)).value_or(fallback);
}

// A negative id would wrap to a huge index, so one size test before firstById is read rejects ids
// below the range as well as ids past its end.
std::size_t Index(AchievementID id) { return static_cast<std::size_t>(id); }

}  // namespace

// Rebuilds the catalogue with fresh records. Pointers handed out before a second call stay alive
// with their holders, but AddProgress no longer reaches them, so saved progress and contracts have
// to be loaded after this.
void AchievementManager::Init(const BalancingTable& rows) {
    allAchievements.clear();
    firstById = {};
    allAchievements.reserve(rows.size());
    for (const BalancingRow& row : rows) {
        // A row whose ID or Type can't be read still enters the catalogue, as KillEnemyProgress or
        // as plain Progress; it isn't dropped.
        auto record = CreateAchievement(ParseCell(row, "ID", AchievementID::KillEnemyProgress),
                                        ParseCell(row, "Type", AchievementType::Progress),
                                        row.GetInt("ProgressToReach"), row.GetInt("Reward"), row.GetInt("OrderInUI"));
        const std::size_t index = Index(record->ID);
        // The first row of an id wins the lookup; a later duplicate stays in allAchievements but
        // is not found by id. The pointer is copied here before the next line moves it away, since
        // a moved-from record would leave an empty slot.
        if (index < firstById.size() && !firstById[index]) firstById[index] = record;
        allAchievements.push_back(std::move(record));
    }
}

// Makes a record without adding it to the catalogue; Init does that. Progress and the collected
// flag keep the defaults of Achievement.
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

// Progress stops at the goal: with 8 of 10, adding 5 gives 13, which is cut to 10.
void Achievement::AddProgress(int amount) {
    if (CurrentProgress < ProgressToReach) CurrentProgress += amount;
    // Also pulls down a count already above the goal, such as a loaded 8 when the goal is now 5,
    // even if nothing was added.
    if (CurrentProgress > ProgressToReach) CurrentProgress = ProgressToReach;
}

std::shared_ptr<Achievement> AchievementManager::FindAchievement(AchievementID id) const {
    const std::size_t index = Index(id);
    // Null means the id is out of range or has no row in the catalogue, so callers must test the
    // result.
    return index < firstById.size() ? firstById[index] : nullptr;
}

// The list follows the order of the rows; OrderInUI is not applied here. The pointers are shared,
// so a change through them changes the catalogue.
std::vector<std::shared_ptr<Achievement>> AchievementManager::GetAllProgressAchievements() const {
    std::vector<std::shared_ptr<Achievement>> records;
    for (const auto& achievement : allAchievements) {
        if (achievement->Type == AchievementType::Progress) records.push_back(achievement);
    }
    return records;
}

// Counts over the whole catalogue, daily and weekly together, rather than over the hero's held
// lists.
int AchievementManager::GetNumberOfContractsAvailablebleForCollection() const {
    return static_cast<int>(std::count_if(allAchievements.begin(), allAchievements.end(), [](const auto& a) {
        return a->Type != AchievementType::Progress && a->CanBeCollected();
    }));
}

int AchievementManager::GetNumberOfAchivementsAvailablebleForCollection() const {
    return static_cast<int>(std::count_if(allAchievements.begin(), allAchievements.end(), [](const auto& a) {
        return a->Type == AchievementType::Progress && a->CanBeCollected();
    }));
}

// The single way in for the hooks. An id without a row is ignored, so a hook may name a contract
// that the balancing table leaves out.
void AchievementManager::AddProgress(int amount, AchievementID id) {
    const std::size_t index = Index(id);
    if (index >= firstById.size() || !firstById[index]) return;
    Achievement& record = *firstById[index];
    // Achievements of type Progress count at any time; a daily or weekly contract counts just
    // while the hero has it active, so events before it was drawn give it nothing.
    if (record.Type != AchievementType::Progress &&
        !Party::Instance().GetHeroCharacter().HasActiveContract(static_cast<int>(id))) {
        return;
    }
    // Read before adding, so that the dot is checked on the step that crosses the goal and not on
    // later ones. With a goal of 10, the step from 9 to 10 goes on to the check, while the next
    // event finds the goal reached and returns.
    const bool reachedBefore = record.ProgressGoalReached();
    record.AddProgress(amount);
    if (reachedBefore) return;
    // A goal newly reached lights the HUD's dot at once (while the world scene is loaded).
    if (record.CanBeCollected()) {
        MetaRedDots::Check(record.Type == AchievementType::Progress ? MetaRedDots::Dot::Achievements
                                                                    : MetaRedDots::Dot::Contracts);
    }
}

// --- The hooks ----------------------------------------------------------------------------------

void AchievementManager::AddKillProgress() {
    // One kill feeds three records. Callers needn't know which contracts are running, as
    // AddProgress sorts that out for each id.
    AddProgress(1, AchievementID::KillEnemyProgress);
    AddProgress(1, AchievementID::KillEnemyProgressDaily);
    AddProgress(1, AchievementID::KillEnemyProgressWeekly);
}

void AchievementManager::AddEpicSkillProgress() {
    AddProgress(1, AchievementID::GetEpicSkillsProgress);
    AddProgress(1, AchievementID::GetEpicSkillsProgressDaily);
    AddProgress(1, AchievementID::GetEpicSkillsProgressWeekly);
}

void AchievementManager::AddSecretChestProgress() {
    AddProgress(1, AchievementID::FindBountyChestProgress);
    AddProgress(1, AchievementID::FindBountyChestProgressDaily);
    AddProgress(1, AchievementID::FindBountyChestProgressWeekly);
}

void AchievementManager::AddFinishedHitByArrowsProgress() {
    AddProgress(1, AchievementID::GetHitByArrowsProgressDaily);
    AddProgress(1, AchievementID::GetHitByArrowsProgressWeekly);
}

void AchievementManager::AddGetGoldProgress(int amount) {
    // The full amount goes to both contracts and is cut at each one's own goal: 500 gold against a
    // goal of 300 leaves that record at 300.
    AddProgress(amount, AchievementID::GainGoldDaily);
    AddProgress(amount, AchievementID::GainGoldWeekly);
}

void AchievementManager::AddProgressCamps() {
    AddProgress(1, AchievementID::VisitCamps);
    AddProgress(1, AchievementID::VisitCampsWeekly);
}

void AchievementManager::AddProgressGoldenEnemy() {
    AddProgress(1, AchievementID::DefeatGoldenEnemiesWeekly);
    AddProgress(1, AchievementID::DefeatGoldenEnemyDaily);
}

void AchievementManager::AddProgressPvP() {
    AddProgress(1, AchievementID::TryPvP);
    AddProgress(1, AchievementID::TryPvPWeekly);
}

void AchievementManager::AddProgressTreasureRun() { AddProgress(1, AchievementID::TryTreasureRun); }
// Passes the cost as the amount, so the goal is measured in gold spent, not in purchases; the next
// hook does the same for its currency.
void AchievementManager::AddSpendGoldProgress(int cost) { AddProgress(cost, AchievementID::SpendGoldProgress); }
void AchievementManager::AddPremiumProgress(int cost) { AddProgress(cost, AchievementID::SpendPremiumCurrencyProgress); }
void AchievementManager::AddBrewerySlotProgress() { AddProgress(1, AchievementID::UnlockBrewingSlotProgress); }
void AchievementManager::AddAngelOfDeathProgress() { AddProgress(1, AchievementID::UseAngelOfDeathProgress); }
void AchievementManager::FinishLevelProgress() { AddProgress(1, AchievementID::FinishLevelsProgress); }
void AchievementManager::FinishObsidianLevelProgress() { AddProgress(1, AchievementID::FinishObsidianLevelsProgress); }
void AchievementManager::AddTryDifferentSkillsProgress() { AddProgress(1, AchievementID::TryNumberOfSkillsProgress); }
void AchievementManager::AddDieProgress() { AddProgress(1, AchievementID::DieDaily); }
void AchievementManager::AddProgressFreePackage() { AddProgress(1, AchievementID::CollectFreePackage); }
void AchievementManager::AddProgressBuyFromStore() { AddProgress(1, AchievementID::PurchaseItemsInStore); }
void AchievementManager::AddProgressLore() { AddProgress(1, AchievementID::UnlockLore); }
void AchievementManager::AddFinishedDailyQuestProgress() { AddProgress(1, AchievementID::FinishDailyQuestsProgress); }
void AchievementManager::AddFinishedWeeklyQuestProgress() { AddProgress(1, AchievementID::FinishWeeklyQuestProgress); }

// --- The contract rotation ----------------------------------------------------------------------

std::vector<std::shared_ptr<Achievement>> AchievementManager::GetContracts(AchievementType type) {
    Character& hero = Party::Instance().GetHeroCharacter();
    // The rotation is lazy: contracts change when somebody asks for them, not at a set moment.
    // With no contracts held, the date test is skipped, and the fetch sets a new date anyway.
    if (hero.GetContracts(type).empty() || NeedsRefresh(type)) {
        FetchNewContracts(type);
        // Written at once, because the fetch may have paid rewards and replaced contracts; a
        // restart from the older save would bring the old ones back.
        SaveHandler::Instance().SaveToFile(false);
    }
    return hero.GetContracts(type);
}

// Not a pure query: for the daily type it may also correct lastDailyRefresh.
bool AchievementManager::NeedsRefresh(AchievementType type) {
    const engine::DateTime now = Now();
    switch (type) {
        // Any difference counts, not just a later week, so the step from week 52 to week 1
        // refreshes, and so does a clock set back from week 10 to week 9.
        case AchievementType::Weekly:
            // The week's number alone: a player away for a year to the week keeps his contract.
            return lastWeeklyRefresh.IsoWeekOfYear() != now.IsoWeekOfYear();
        case AchievementType::Daily: {
            // Judged on the stored date before the correction below; a corrected date takes effect
            // from the next call.
            const bool due = HelperMethods::IsDaysAfter(now, lastDailyRefresh);
            // A date left far ahead by a clock set back would hold the contracts for days.
            lastDailyRefresh = HelperMethods::CleanUpDateBeingTooFarIntoFuture(lastDailyRefresh, 3, 1, false);
            return due;
        }
        case AchievementType::Progress:
            break;
    }
    return false;
}

void AchievementManager::FetchNewContracts(AchievementType type) {
    // Progress achievements don't rotate, so their count is 0 and nothing is asked of the draw.
    const int count = type == AchievementType::Daily    ? kDailyContracts
                      : type == AchievementType::Weekly ? kWeeklyContracts
                                                        : 0;
    Character& hero = Party::Instance().GetHeroCharacter();
    // The held contracts are paid before anything is drawn: a finished one drawn again would
    // otherwise lose its reward to the reset below.
    for (const auto& held : hero.GetContracts(type)) {
        if (held->CanBeCollected()) held->CollectReward();
    }
    std::vector<std::shared_ptr<Achievement>> drawn = GetNewContracts(count, type);
    for (const auto& contract : drawn) {
        // The records are reused from the catalogue and may carry progress and a collected flag
        // from an earlier round.
        contract->CurrentProgress = 0;
        contract->RewardCollected = false;
    }
    hero.WriteOverContracts(drawn, type);
    // WriteOverContracts resets every held record, the ones drawn again included: they start anew.
    for (const auto& contract : drawn) contract->ResetCurrentProgress();
    // Set even when the draw came back empty. Without the new date, the old one would stay due and
    // the next GetContracts would draw again.
    if (type == AchievementType::Daily) lastDailyRefresh = Now();
    if (type == AchievementType::Weekly) lastWeeklyRefresh = Now();
}

// Leaves out contracts the hero can't work on at present, then draws from the rest. The conditions
// are read once, before the loop, so all records are judged alike.
std::vector<std::shared_ptr<Achievement>> AchievementManager::GetNewContracts(int count, AchievementType type) const {
    const engine::DateTime now = Now();
    const Character& hero = Party::Instance().GetHeroCharacter();
    const bool pvpOpen = PvPGameBalancer::CanDoPvP();
    // The hook is tested before it is called; when unset, it counts as no free gift and the
    // CollectFreePackage contract is left out.
    const bool freeGift = CanCollectFreeGift && CanCollectFreeGift();
    const bool goldenEnemies = CharacterLevelUpManager::IsUnlocked(LevelUnlockID::GoldenEnemy);
    // A hero who never ran the treasure level has no day to compare.
    const bool treasureToday = hero.DayOfLastTryTreasureGuards != engine::DateTime::MinValue() &&
                               hero.DayOfLastTryTreasureGuards.DayOfYear() == now.DayOfYear();
    std::vector<std::shared_ptr<Achievement>> candidates;
    for (const auto& record : allAchievements) {
        if (record->Type != type || record->IsActiveInUI) continue;
        switch (record->ID) {
            case AchievementID::TryPvP:
            case AchievementID::TryPvPWeekly:
                // Inside this switch, continue drops the record from the draw, while break leaves
                // the switch and lets it become a candidate.
                if (!pvpOpen) continue;
                break;
            case AchievementID::CollectFreePackage:
                if (!freeGift) continue;
                break;
            case AchievementID::DefeatGoldenEnemyDaily:
            case AchievementID::DefeatGoldenEnemiesWeekly:
                if (!goldenEnemies) continue;
                break;
            case AchievementID::TryTreasureRun:
                if (treasureToday) continue;
                break;
            default:
                break;
        }
        candidates.push_back(record);
    }
    // The draw works on the local list, so whatever the helper removes from it leaves
    // allAchievements whole.
    return ExtensionMethods::GetSeveralRandomFromListRemoveUsed(candidates, count, 0);
}

// --- Saving and loading -------------------------------------------------------------------------

std::vector<PersistAchievement> AchievementManager::GetAchevementsForSave() const {
    std::vector<PersistAchievement> records;
    records.reserve(allAchievements.size());
    // Covers the contracts too, held or not; GetContractsForSave adds which of them the hero
    // holds.
    for (const auto& achievement : allAchievements) records.emplace_back(*achievement);
    return records;
}

std::vector<PersistAchievement> AchievementManager::GetContractsForSave() const {
    const Character& hero = Party::Instance().GetHeroCharacter();
    std::vector<PersistAchievement> records;
    // Daily and weekly contracts go into one flat list; LoadContracts parts them again by their
    // type in the catalogue.
    for (AchievementType type : {AchievementType::Daily, AchievementType::Weekly}) {
        for (const auto& contract : hero.GetContracts(type)) records.emplace_back(*contract);
    }
    return records;
}

void AchievementManager::LoadAchevements(const std::vector<PersistAchievement>& achievements) {
    for (const PersistAchievement& record : achievements) record.LoadAchievement(allAchievements);
}

// Needs the catalogue from Init: without it no id is found, each saved contract is logged and
// skipped, and the hero ends up with empty lists.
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
        // Writes the saved state into the catalogue's record, the same one the hero is given
        // below.
        contract->LoadProgress(record.CurrentProgress, record.RewardCollected);
        // The type comes from the catalogue, not from the save, so a contract whose row changed
        // from daily to weekly moves to the weekly list.
        if (contract->Type == AchievementType::Daily) daily.push_back(contract);
        if (contract->Type == AchievementType::Weekly) weekly.push_back(contract);
    }
    Character& hero = Party::Instance().GetHeroCharacter();
    // Both lists are written even when empty, so contracts held before the load don't linger.
    hero.WriteOverContracts(daily, AchievementType::Daily);
    hero.WriteOverContracts(weekly, AchievementType::Weekly);
}

// Clears the catalogue and both refresh dates; the CanCollectFreeGift hook and the contracts the
// hero holds are left as they are.
void AchievementManager::ResetForTests() {
    allAchievements.clear();
    firstById = {};
    lastDailyRefresh = engine::DateTime::MinValue();
    lastWeeklyRefresh = engine::DateTime::MinValue();
}

}  // namespace game
