// The managers' own halves of the save: what they hand out and how they take a record back.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/hero/saving/SavingFixture.h"

namespace savingtest {
namespace {

using game::AchievementID;
using game::AchievementType;
using game::PersistAchievement;

// Hands saved records to the achievement, brewery and black market managers, then checks both what
// they hold and what they would write back. The managers are shared instances, so each test relies
// on the fixture for their start values and fills the achievement catalogue itself where it needs
// one. Loaded contracts end up with the hero, so the contract checks read them there.
class SavedManagersTest : public SavingTest {};

TEST_F(SavedManagersTest, ContractMissingFromTheCatalogueDoesNotCostTheOthers) {
    auto& manager = game::AchievementManager::Instance();
    game::BalancingTable rows = AllAchievementRows();
    // A catalogue that no longer has the daily death contract.
    std::erase_if(rows, [](const game::BalancingRow& row) { return row.GetString("ID") == "DieDaily"; });
    manager.Init(rows);

    PersistAchievement gone{};
    gone.ID = AchievementID::DieDaily;
    PersistAchievement daily{};
    daily.ID = AchievementID::GainGoldDaily;
    daily.CurrentProgress = 6;
    PersistAchievement weekly{};
    weekly.ID = AchievementID::TryPvPWeekly;
    weekly.RewardCollected = true;

    // The capture has to exist before the load: the missing contract is reported only by a logged
    // line.
    engine::LogCapture log;
    manager.LoadContracts(engine::DateTime(2026, 1, 1), engine::DateTime(2025, 12, 29),
                          {gone, daily, weekly});
    EXPECT_TRUE(log.Contains("Failed to load daily quests: "));
    const auto held = Hero().GetContracts(AchievementType::Daily);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->ID, AchievementID::GainGoldDaily);
    EXPECT_EQ(held[0]->CurrentProgress, 6);
    ASSERT_EQ(Hero().GetContracts(AchievementType::Weekly).size(), 1u);
    EXPECT_TRUE(Hero().HasActiveContract(static_cast<int>(AchievementID::TryPvPWeekly)));
    // The lost contract is absent from the next save too. Daily records come before weekly ones,
    // and the progress of 6 and the collected flag come back unchanged.
    EXPECT_EQ(manager.GetContractsForSave(), (std::vector<PersistAchievement>{daily, weekly}));
}

TEST_F(SavedManagersTest, ReplacedContractWithAReachedGoalPaysItsReward) {
    auto& manager = game::AchievementManager::Instance();
    manager.Init(AllAchievementRows());
    auto contract = manager.FindAchievement(AchievementID::KillEnemyProgressDaily);
    // Progress 10 meets the catalogue's ProgressToReach of 10 with the reward not yet collected,
    // so dropping the contract in the second WriteOverContracts pays its Reward of 5 rubies and
    // sets its progress back to 0.
    contract->LoadProgress(10, false);
    Hero().WriteOverContracts({contract}, AchievementType::Daily);
    Hero().WriteOverContracts({}, AchievementType::Daily);
    EXPECT_EQ(game::Party::Instance().GetRubys(), 5);
    EXPECT_EQ(contract->CurrentProgress, 0);
    EXPECT_TRUE(Hero().GetContracts(AchievementType::Daily).empty());
}

TEST_F(SavedManagersTest, BrewerySlotsComeBackBrewingOrEmpty) {
    auto& brewery = game::BreweryManager::Instance();
    game::PersistPotion brewing;
    brewing.potionType = static_cast<game::PotionType>(2);
    brewing.finsihedAt = engine::DateTime(2026, 1, 1, 0, 6, 0);
    // Loaded before Init: the slots are made first.
    brewery.LoadPersistPotions({game::PersistPotion(), brewing});
    // Two records still leave all twelve slots in place. Records match slots by position: the
    // default record 0 leaves slot 0 empty, record 1 fills slot 1.
    ASSERT_EQ(brewery.GetSlots().size(), 12u);
    EXPECT_FALSE(brewery.GetSlots()[0].potionBeingBrewed);
    EXPECT_EQ(brewery.GetSlots()[1].potionBeingBrewed, static_cast<game::PotionType>(2));
    EXPECT_EQ(brewery.GetPersistPotions()[1], brewing);
    EXPECT_EQ(brewery.GetPersistPotions()[0], game::PersistPotion());
}

TEST_F(SavedManagersTest, BlackMarketRestoresOnlyNormalSetPieces) {
    auto& market = game::BlackMarketManager::Instance();
    game::PersistStoreItem set;
    set.Seed = 113;
    game::PersistStoreItem legendary;
    legendary.Seed = 119;  // the TheOndrel set is never sold
    market.LoadBlackMarketSlots({set, legendary});
    EXPECT_EQ(market.GetBlackMarketSlots()[0].Item, game::SetItemsFactory::GetSetItem(113, false));
    // Slot 1 had a record whose set is refused, slot 2 had no record at all. Both stay empty, and
    // the refused seed is not kept: slot 1 is saved as a default record.
    EXPECT_EQ(market.GetBlackMarketSlots()[1].Item, nullptr);
    EXPECT_EQ(market.GetBlackMarketSlots()[2].Item, nullptr);
    const auto records = market.GetSaveDataBlackMarketSlots();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Seed, 113);
    EXPECT_EQ(records[1], game::PersistStoreItem());
}

}  // namespace
}  // namespace savingtest
