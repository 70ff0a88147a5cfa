// Saving and loading through the device store: the whole profile round trip, the save counter,
// the storage worker, the backup fallback and check, unreadable copies, records that fail
// half-way and failed writes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "platform/storage/StorageWorker.h"
#include "tests/game/hero/saving/SavingFixture.h"

namespace savingtest {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::AchievementID;
using game::AchievementType;
using game::ChestViewChestType;
using game::ItemCategory;
using game::ItemRarity;
using game::ItemSlot;
using game::LocationID;
using game::SaveHandler;

class SaveHandlerTest : public SavingTest {
protected:
    // A profile that sets every field of the record to something other than its start value.
    void BuildRichProfile() {
        game::Party& party = game::Party::Instance();
        game::Character& hero = Hero();
        party.AddGold(1234, false);
        party.AddRuby(-7, false);
        party.AddPurchasedPremiumCurrency(40);
        party.AddTrophies(77);
        hero.AddXP(5000, false);
        party.AddCardPieces(-3);
        party.LoadCurrentHardMode(1);
        for (auto [type, n] : {std::pair{ChestViewChestType::Common, 1},
                               {ChestViewChestType::Rare, 2},
                               {ChestViewChestType::Epic, 3},
                               {ChestViewChestType::Set, 4}}) {
            party.AddChestKey(type, n);
            party.AddTimesOpenedChest(type, n + 4);
        }
        party.NumberOfTimesMiscQueueShown = 3;
        party.IsInPvPFight = true;
        party.IsPvPDone = true;
        hero.SetCharacterApperance(true, "Hair 03", engine::Color(0.25f, 0.5f, 0.75f, 1.0f), "Eyes 1",
                                   "Nose 2", "Brow 3", "Mouth 4", engine::Color(0.9f, 0.8f, 0.7f, 0.6f));
        for (LocationID id : {LocationID::Fight_1_1, LocationID::Fight_1_2, LocationID::Fight2Hard1,
                              LocationID::ObsidianLevel1}) {
            hero.AddFisihedMission(id);
        }
        hero.TryAddSkillData(game::SkillID::TrippleAllRewardsAtCamp);
        hero.TryAddSkillData(game::SkillID::IncreaseGoldDrop);
        hero.UpgradeSkill(game::SkillID::IncreaseGoldDrop);
        hero.UpgradeSkill(game::SkillID::IncreaseGoldDrop);
        hero.DayOfLastTryTreasureGuards = DateTime(2025, 12, 30, 8, 0, 0, DateTimeKind::Utc);

        // Items: generated ones with bonuses (one raised above its item level), set pieces and a cape.
        auto& eq = Equipment();
        eq.AddAndEquipItem(game::ItemsFactory::CreateNewItem(3, ItemCategory::Weapon, ItemRarity::Epic),
                           ItemSlot::Weapon);
        eq.AddAndEquipItem(game::ItemsFactory::CreateNewItem(4, ItemCategory::Ring, ItemRarity::Rare),
                           ItemSlot::Ring1);
        auto helmet = game::ItemsFactory::CreateNewItem(2, ItemCategory::Helmet, ItemRarity::Epic);
        ASSERT_FALSE(helmet->itemBonuses.empty());
        helmet->itemBonuses.front()->UpgradeItemBonus(helmet->ItemLevel + 2);
        game::ItemsFactory::SetCost(*helmet);
        eq.AddAndEquipItem(helmet, ItemSlot::Helmet);
        eq.AddItem(game::ItemsFactory::CreateNewItem(1, ItemCategory::Boots, ItemRarity::Common));
        eq.AddItem(game::SetItemsFactory::GetSetItem(100, true));
        eq.AddAndEquipItem(game::SetItemsFactory::GetSetItem(101, true), ItemSlot::Chest);
        eq.AddItem(game::SetItemsFactory::GetSetItem(119, true));
        eq.EquipItem(game::CapeFactory::GetCape(game::ItemSeedController::Cape2), ItemSlot::Cape);

        auto& brewery = game::BreweryManager::Instance();
        brewery.Init();
        brewery.GetSlots()[0].potionBeingBrewed = static_cast<game::PotionType>(3);
        brewery.GetSlots()[0].potionFinishedAt = DateTime(2026, 1, 1, 1, 30, 0, DateTimeKind::Local);
        brewery.GetSlots()[4].potionBeingBrewed = static_cast<game::PotionType>(1);
        brewery.numberOfUnlockedSlots = 5;

        auto& achievements = game::AchievementManager::Instance();
        achievements.Init(AllAchievementRows());
        achievements.FindAchievement(AchievementID::SpendGoldProgress)->LoadProgress(4, false);
        achievements.FindAchievement(AchievementID::KillEnemyProgress)->LoadProgress(10, true);
        hero.WriteOverContracts({achievements.FindAchievement(AchievementID::GainGoldDaily),
                                 achievements.FindAchievement(AchievementID::DieDaily)},
                                AchievementType::Daily);
        hero.WriteOverContracts({achievements.FindAchievement(AchievementID::KillEnemyProgressWeekly)},
                                AchievementType::Weekly);
        achievements.FindAchievement(AchievementID::DieDaily)->LoadProgress(7, false);
        achievements.lastDailyRefresh = DateTime(2025, 12, 31, 23, 0, 0, DateTimeKind::Local);
        achievements.lastWeeklyRefresh = DateTime(2025, 12, 29, 0, 0, 0, DateTimeKind::Local);

        game::IAPPurchaseHistoryManager::Instance().purchaseHistory = {
            {"starter_pack", DateTime(2025, 11, 2, 10, 0, 0, DateTimeKind::Local), 4.99},
            {"rubies_500", DateTime(2025, 12, 24, 18, 30, 0, DateTimeKind::Local), 19.99}};
        game::IAPManager::Instance().CollectionDateFreeIAP =
            DateTime(2025, 12, 31, 9, 0, 0, DateTimeKind::Local);

        auto& shop = game::Shop::Instance();
        shop.CreateItemInStore(3, ItemCategory::Weapon, ItemRarity::Rare, 2);
        shop.CreateItemInStore(2, ItemCategory::Legs, ItemRarity::Common, 1);
        shop.CreateItemInStore(4, ItemCategory::Ring, ItemRarity::Epic, 1);
        shop.numberOfTriesWhenCreatingItems = 6;
        auto& blackMarket = game::BlackMarketManager::Instance();
        blackMarket.GetBlackMarketSlots()[0].Item = game::SetItemsFactory::GetSetItem(107, false);
        blackMarket.GetBlackMarketSlots()[2].Item = game::SetItemsFactory::GetSetItem(113, false);
        blackMarket.ItemsAvailableUntil = DateTime(2026, 1, 1, 23, 59, 59, DateTimeKind::Local);

        auto& ads = game::AdsManager::Instance();
        if (ads.ads.empty()) ads.Setup();
        ads.GetAdFromAdType(game::AdPlacement::WorldGold)->DailyViewCount = 2;
        ads.GetAdFromAdType(game::AdPlacement::CampAd)->DailyViewCount = 1;
        ads.lastAdRefresh = DateTime::Now();

        for (int i = 0; i < 3; ++i) party.AddNumberOfTry(LocationID::Fight_1_1);
        party.AddNumberOfTry(LocationID::PvPLevel2);
        party.TryAddPersonalBest(LocationID::Fight_1_1, 123.456f);
        party.TryAddPersonalBest(LocationID::PvPLevel2, 0.1f);
        party.AddLevelLocationCount(static_cast<game::LevelLocationType>(3));
        party.AddLevelLocationCount(static_cast<game::LevelLocationType>(3));
        party.AddLevelLocationCount(static_cast<game::LevelLocationType>(12));
        party.UnlockTreeSkill(game::LevelUnlockID::MaxHP1);
        party.UnlockTreeSkill(game::LevelUnlockID::RingSlot1);
        party.AddChestTypesGiven(game::PvPLeagueType::Gold);
        party.AddInGameChoices(game::InGameChoices::ChooseRuler2);
        party.AddInGameChoices(game::InGameChoices::HasPurchasedItem);
        party.LastTimeBoughtCardOffer = DateTime(2025, 10, 10, 10, 10, 10, DateTimeKind::Local);
        party.LocalCreateDate = DateTime(2025, 3, 4, 5, 6, 7, 890, DateTimeKind::Local);
        party.ServerCreateDate = DateTime(2025, 3, 4, 4, 6, 7, DateTimeKind::Utc);
        party.SetPvPPlayerName("Ashwalker");
        party.SetPvPPlayerId("0f8fad5b-d9cb-469f-a165-70867728950e");

        auto& chest = game::PvPSeasonChest::Instance();
        chest.ChestTypeToGive = game::PvPLeagueType::Gold;
        chest.ChestStatus = game::ChestStatus::CanBeOpened;
        chest.SetDateTimeLastChest(DateTime(2025, 12, 29, 0, 0, 0, DateTimeKind::Utc));

        world_ = game::WorldID::World3;
        InstallWorldHooks();
    }

    void InstallWorldHooks() {
        auto& handler = SaveHandler::Instance();
        handler.ReadCurrentWorld = [this] { return world_; };
        handler.WriteCurrentWorld = [this](game::WorldID world) { world_ = world; };
    }

    game::WorldID world_ = game::WorldID::World1;
};

// What a player sees of an item; all of it is rebuilt at load, not stored.
struct ItemLook {
    int seed;
    std::string name;
    int cost;
    std::vector<float> bonusValues;
    bool operator==(const ItemLook&) const = default;
};

std::vector<ItemLook> Looks(const std::vector<game::ItemPtr>& items) {
    std::vector<ItemLook> looks;
    for (const auto& item : items) {
        ItemLook look{item->Seed, item->GetRawName(), item->Cost, {}};
        for (const auto& bonus : item->itemBonuses) look.bonusValues.push_back(bonus->GetValue());
        looks.push_back(look);
    }
    return looks;
}

TEST_F(SaveHandlerTest, RichProfileComesBackFieldForField) {
    BuildRichProfile();
    game::SaveData before = SaveHandler::Instance().GetSaveData();
    const auto ownedBefore = Looks(Equipment().GetAllItems());
    const auto shopBefore = Looks(game::Shop::Instance().GetItemsInStore());
    ASSERT_TRUE(SaveAndWait(true));

    Restart();
    world_ = game::WorldID::World1;
    InstallWorldHooks();
    ASSERT_TRUE(SaveHandler::Instance().SavedGameExists());
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());

    game::SaveData after = SaveHandler::Instance().GetSaveData();
    before.saveCount = 1;
    after.localTimeAtSave = before.localTimeAtSave;
    // Field for field, in the stored form, so a difference names its field.
    EXPECT_EQ(nlohmann::json::parse(before.ToJson()), nlohmann::json::parse(after.ToJson()));
    EXPECT_EQ(before, after);
    EXPECT_EQ(SaveHandler::SaveCount, 1);
    EXPECT_EQ(world_, game::WorldID::World3);

    // Names, prices and bonus values are recomputed and agree with what was saved.
    EXPECT_EQ(Looks(Equipment().GetAllItems()), ownedBefore);
    EXPECT_EQ(Looks(game::Shop::Instance().GetItemsInStore()), shopBefore);
    // Set pieces and the cape are the catalogues' own objects again.
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Chest), game::SetItemsFactory::GetSetItem(101, true));
    EXPECT_EQ(Equipment().GetEquippedItem(ItemSlot::Cape),
              game::CapeFactory::GetCape(game::ItemSeedController::Cape2));
    EXPECT_EQ(game::BlackMarketManager::Instance().GetBlackMarketSlots()[0].Item,
              game::SetItemsFactory::GetSetItem(107, false));
    EXPECT_EQ(game::BlackMarketManager::Instance().GetBlackMarketSlots()[1].Item, nullptr);
    // The held contracts are the catalogue's records.
    const auto daily = Hero().GetContracts(AchievementType::Daily);
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[1], game::AchievementManager::Instance().FindAchievement(AchievementID::DieDaily));
    EXPECT_EQ(daily[1]->CurrentProgress, 7);
}

TEST_F(SaveHandlerTest, CopiesCarryTheCounterOfTheirLastSave) {
    auto& handler = SaveHandler::Instance();
    EXPECT_FALSE(handler.SavedGameExists());
    EXPECT_FALSE(handler.LoadLocalData());

    ASSERT_TRUE(SaveAndWait(false));
    EXPECT_EQ(StoredCount("bap1"), 1);
    ASSERT_TRUE(SaveAndWait(false));
    ASSERT_TRUE(SaveAndWait(true));
    EXPECT_EQ(StoredCount("bap1"), 3);
    EXPECT_EQ(StoredCount("bap2"), 3);
    ASSERT_TRUE(SaveAndWait(false));
    EXPECT_EQ(StoredCount("bap1"), 4);
    EXPECT_EQ(StoredCount("bap2"), 3);
    handler.SyncToCloud();
    EXPECT_EQ(SaveHandler::SaveCount, 4);
}

// A counter at its top would wrap below zero at the next save, and no start accepts that.
TEST_F(SaveHandlerTest, TheCounterStopsAtItsTopAndTheCopyStillLoads) {
    game::Party::Instance().AddGold(30, false);
    SaveHandler::SaveCount = std::numeric_limits<int>::max() - 1;
    ASSERT_TRUE(SaveAndWait(true));
    ASSERT_TRUE(SaveAndWait(true));
    EXPECT_EQ(StoredCount("bap1"), std::numeric_limits<int>::max());
    EXPECT_EQ(StoredCount("bap2"), std::numeric_limits<int>::max());

    Restart();
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 30);
    EXPECT_EQ(SaveHandler::SaveCount, std::numeric_limits<int>::max());
}

// Bytes that are no UTF-8 in a text field must not make every save fail.
TEST_F(SaveHandlerTest, TextThatIsNoUtf8IsSavedWithReplacementCharacters) {
    game::Party::Instance().SetPvPPlayerName("Thorn\xff\xfe!");
    game::Party::Instance().AddGold(12, false);
    ASSERT_TRUE(SaveAndWait(false));

    Restart();
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetPvPPlayerName(), "Thorn\uFFFD\uFFFD!");
    EXPECT_EQ(game::Party::Instance().GetGold(), 12);
}

TEST_F(SaveHandlerTest, DamagedMainCopyFallsBackToTheBackupAndIsKeptAside) {
    game::Party::Instance().AddGold(50, false);
    ASSERT_TRUE(SaveAndWait(true));
    Damage("bap1");

    Restart();
    engine::LogCapture log;
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 50);
    EXPECT_TRUE(log.Contains("Error loading + "));
    // The damaged bytes survive the next save, under another name.
    const auto aside = KeptAside("bap1");
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_TRUE(SaveAndWait(false));
    EXPECT_EQ(platform::AtomicFile::Read(aside.front()), "not a sealed save");
    EXPECT_EQ(StoredCount("bap1"), 2);
}

// The profile records a try and a best run for any location it is handed; its own record must
// read back.
TEST_F(SaveHandlerTest, StatisticsOfNoLocationStillLoad) {
    game::Party& party = game::Party::Instance();
    party.AddGold(60, false);
    party.AddNumberOfTry(LocationID::None);
    party.TryAddPersonalBest(LocationID::None, 3.5f);
    ASSERT_TRUE(SaveAndWait(false));

    Restart();
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 60);
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::None), 1);
    EXPECT_EQ(game::Party::Instance().GetPersonalBest(LocationID::None), 3.5f);
}

TEST_F(SaveHandlerTest, BackupAloneStillCountsAsASavedGame) {
    game::Party::Instance().AddGold(50, false);
    ASSERT_TRUE(SaveAndWait(true));
    SaveHandler::Instance().DeleteSave();

    Restart();
    EXPECT_TRUE(SaveHandler::Instance().SavedGameExists());
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 50);
}

TEST_F(SaveHandlerTest, BothCopiesUnreadableAppliesNothingAndKeepsThemAside) {
    Damage("bap1");
    Damage("bap2", "also damaged");

    EXPECT_FALSE(SaveHandler::Instance().LoadLocalData());
    EXPECT_FALSE(SaveHandler::Instance().HasLoadedSave());
    EXPECT_EQ(KeptAside("bap1").size(), 1u);
    EXPECT_EQ(KeptAside("bap2").size(), 1u);
    EXPECT_FALSE(SaveHandler::Instance().SavedGameExists());
}

// A record whose second item is damaged (a level below 0), between good fields; `bonusKind`
// instead gives that item a bonus kind the game does not know.
std::string RecordWithBadItemInTheMiddle(bool unknownBonusOnly = false) {
    game::SaveData record;
    record.saveCount = 9;
    record.gold = 500;
    record.xp = 300;
    game::PersistItem good;
    good.Seed = 300000123;
    good.ItemCategory = ItemCategory::Chest;
    good.ItemLevel = 2;
    game::PersistItem bad = good;
    bad.Seed = 300000124;
    bad.itembonuses.push_back({game::ItemBonusType::MaxHP, 2});
    record.inventoryItems = {good, bad, good};
    record.trophies = 40;
    auto json = nlohmann::json::parse(record.ToJson());
    if (unknownBonusOnly) {
        json["inventoryItems"][1]["itembonuses"][0]["type"] = 99;
    } else {
        json["inventoryItems"][1]["ItemLevel"] = -1;
    }
    return json.dump();
}

// Entries this build does not know are left out and the rest of the save loads: a try at a
// location past the list (1035) once cost a player the whole save and made a new hero.
TEST_F(SaveHandlerTest, EntriesNamingUnknownThingsAreLeftOutAndTheRestLoads) {
    game::Party& party = game::Party::Instance();
    party.AddGold(90, false);
    party.AddNumberOfTry(LocationID::Fight_1_1);
    party.AddNumberOfTry(static_cast<LocationID>(1035));
    party.TryAddPersonalBest(static_cast<LocationID>(1035), 2.0f);
    ASSERT_TRUE(SaveAndWait(true));

    Restart();
    engine::LogCapture log;
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 90);
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1), 1);
    EXPECT_EQ(game::Party::Instance().GetNumberOfTriesLevel(static_cast<LocationID>(1035)), 0);
    EXPECT_EQ(log.Count("numberOfTries: the key 1035", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("personalBest: the key 1035", engine::LogLevel::Error), 1);
    EXPECT_TRUE(KeptAside("bap1").empty());

    // The item of an unknown bonus kind comes without that bonus, beside the others.
    Restart();
    game::SaveDataSerilizing::Store().Save("bap1", RecordWithBadItemInTheMiddle(true));
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 500);
    ASSERT_EQ(Equipment().GetTotalEquipmentCount(), 3);
    EXPECT_TRUE(Equipment().GetItem(300000124)->itemBonuses.empty());
}

TEST_F(SaveHandlerTest, RecordFailingHalfWayLeavesTheProfileUntouched) {
    game::SaveDataSerilizing::Store().Save("bap1", RecordWithBadItemInTheMiddle());

    engine::LogCapture log;
    EXPECT_FALSE(SaveHandler::Instance().LoadLocalData());
    EXPECT_TRUE(log.Contains("inventoryItems[1]"));
    const game::Party& party = game::Party::Instance();
    EXPECT_EQ(party.GetGold(), 0);
    EXPECT_EQ(party.GetTrophies(), 0);
    EXPECT_EQ(Hero().XP, 0);
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 0);
    EXPECT_EQ(SaveHandler::SaveCount, 0);
    EXPECT_EQ(KeptAside("bap1").size(), 1u);
}

TEST_F(SaveHandlerTest, RecordFailingHalfWayFallsBackToAGoodBackup) {
    game::Party::Instance().AddGold(70, false);
    ASSERT_TRUE(SaveAndWait(true));
    game::SaveDataSerilizing::Store().Save("bap1", RecordWithBadItemInTheMiddle());

    Restart();
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 70);
    EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 0);
}

TEST_F(SaveHandlerTest, InvalidRecordInMemoryIsRefusedWhole) {
    // Each damage on a record that did not come through the load's drop pass: nothing of it is
    // applied, not even the counter, the gold or the missions before the damaged part.
    game::PersistItem item;
    item.Seed = 300000123;
    item.ItemCategory = ItemCategory::Chest;
    item.ItemLevel = 2;
    struct Case {
        const char* name;
        std::function<void(game::SaveData&)> damage;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"too many brewery slots", [](game::SaveData& r) { r.breweryPotions.resize(13); }, "breweryPotions"},
        {"an unknown bonus kind",
         [item](game::SaveData& r) {
             game::PersistItem bad = item;
             bad.itembonuses.push_back({static_cast<game::ItemBonusType>(99), 2});
             r.inventoryItems = {item, bad};
         },
         "inventoryItems[1]"},
        {"a second bonus of one kind",
         [item](game::SaveData& r) {
             game::PersistItem bad = item;
             bad.itembonuses = {{game::ItemBonusType::MaxHP, 2}, {game::ItemBonusType::MaxHP, 3}};
             r.inventoryItems = {bad};
         },
         "inventoryItems[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::SaveData record = RecordWithGold(3, 120);
        record.finishedLevels = {1001};
        c.damage(record);
        engine::LogCapture log;
        EXPECT_FALSE(SaveHandler::Instance().LoadData(record));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(log.Contains("partly applied"));
        EXPECT_EQ(game::Party::Instance().GetGold(), 0);
        EXPECT_EQ(SaveHandler::SaveCount, 0);
        EXPECT_FALSE(Hero().HasFinishedMission(LocationID::Fight_1_1));
        EXPECT_EQ(Equipment().GetTotalEquipmentCount(), 0);
    }
    // Refused before anything happened, so a good record may still be applied.
    EXPECT_TRUE(SaveHandler::Instance().LoadData(RecordWithGold(3, 120)));
    EXPECT_EQ(game::Party::Instance().GetGold(), 120);
}

// Should a step fail after the checks passed, the partly built profile must never replace the
// stored copies or the cloud copy.
TEST_F(SaveHandlerTest, FailureWhileApplyingKeepsTheStoredCopiesAsTheyAre) {
    game::Party::Instance().AddGold(80, false);
    ASSERT_TRUE(SaveAndWait(true));
    SignIn();
    SaveHandler::Instance().SyncToCloud();
    Pump();

    Restart();
    SaveHandler::Instance().WriteCurrentWorld = [](game::WorldID) {
        throw std::runtime_error("the map is gone");
    };
    engine::LogCapture log;
    EXPECT_FALSE(SaveHandler::Instance().LoadLocalData());
    EXPECT_TRUE(log.Contains("the map is gone"));

    EXPECT_FALSE(SaveSyncAndWait(true));
    Pump();
    EXPECT_EQ(StoredCount("bap1"), 1);
    EXPECT_EQ(StoredCount("bap2"), 1);
    EXPECT_EQ(game::SaveDataSerilizing::LoadFromCloud()->gold, 80);
}

TEST_F(SaveHandlerTest, RecordIsAppliedOnlyOnce) {
    ASSERT_TRUE(SaveHandler::Instance().LoadData(RecordWithGold(2, 120)));
    EXPECT_FALSE(SaveHandler::Instance().LoadData(RecordWithGold(2, 120)));
    EXPECT_EQ(game::Party::Instance().GetGold(), 120);
}

// A data folder that cannot be written: saving is turned off once, with its reason in the log,
// and no save moment after it writes, syncs or puts a box in front of the player.
TEST_F(SaveHandlerTest, SavingTurnedOffSaysSoOnceAndAsksNothingOfThePlayer) {
    int told = 0;
    SaveHandler::Instance().ShowSaveFailed = [&told](const std::string&) {
        ++told;
        return true;
    };
    SignIn();
    game::Party::Instance().AddGold(30, false);
    engine::LogCapture log;
    SaveHandler::Instance().TurnOffSaving("the data folder cannot be written (Read-only file system)");
    SaveHandler::Instance().TurnOffSaving("the data folder cannot be written (Read-only file system)");
    EXPECT_TRUE(SaveHandler::Instance().SavingIsOff());
    EXPECT_FALSE(SaveAndWait(true));
    EXPECT_FALSE(SaveSyncAndWait(false));
    SaveHandler::Instance().SyncToCloud();
    Pump();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(log.Count("Saving is off for this run: the data folder cannot be written (Read-only file system)",
                        engine::LogLevel::Warning),
              1);
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
    EXPECT_FALSE(game::SaveDataSerilizing::ExistLocal());
    EXPECT_FALSE(game::SaveDataSerilizing::LoadFromCloud().has_value());
}

// A failed write raises no counter and is told to the player once per cause, however often it
// happens; the next save moment tries again.
TEST_F(SaveHandlerTest, FailedWritesAreToldOncePerCauseAndTheNextSaveTriesAgain) {
    std::vector<std::string> told;
    SaveHandler::Instance().ShowSaveFailed = [&told](const std::string& text) {
        told.push_back(text);
        return true;
    };
    ASSERT_TRUE(SaveAndWait(false));

    platform::AtomicFile::SetStopBeforeRenameForTests(true);
    engine::LogCapture log;
    EXPECT_FALSE(SaveAndWait(true));
    EXPECT_FALSE(SaveSyncAndWait(false));
    EXPECT_TRUE(log.Contains("Failed to save the game"));
    EXPECT_EQ(SaveHandler::SaveCount, 1);
    ASSERT_EQ(told.size(), 1u) << "one cause, one message";
    EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("Stopped before renaming"), std::string::npos) << told[0];

    // Another cause: the save folder has become a file (a full or broken disk looks alike).
    platform::AtomicFile::SetStopBeforeRenameForTests(false);
    const auto folder = dir_.Path() / "saves";
    std::filesystem::rename(folder, dir_.Path() / "saves-moved");
    std::ofstream(folder) << "not a folder";
    EXPECT_FALSE(SaveAndWait(false));
    EXPECT_FALSE(SaveAndWait(false));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("Not a directory"), std::string::npos) << told[1];

    std::filesystem::remove(folder);
    std::filesystem::rename(dir_.Path() / "saves-moved", folder);
    ASSERT_TRUE(SaveAndWait(false));
    EXPECT_EQ(StoredCount("bap1"), 2);
    EXPECT_EQ(told.size(), 2u);
}

// The main thread only builds the text: the storage worker writes it, and a save still waiting
// there is replaced by a newer one, which keeps the backup the older one asked for.
TEST_F(SaveHandlerTest, SavesAreWrittenByTheStorageWorkerAndANewerOneReplacesAWaitingOne) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    platform::StorageWorker::Run([released] { released.wait(); });  // the worker is busy

    game::Party::Instance().AddGold(10, false);
    ASSERT_TRUE(SaveHandler::Instance().SaveToFile(true));
    game::Party::Instance().AddGold(5, false);
    ASSERT_TRUE(SaveHandler::Instance().SaveToFile(false));
    EXPECT_FALSE(SaveHandler::Instance().SavedGameExists()) << "nothing is written on the main thread";
    EXPECT_EQ(SaveHandler::SaveCount, 0);

    release.set_value();
    ASSERT_TRUE(SaveHandler::Instance().WaitForWrites());
    EXPECT_EQ(SaveHandler::SaveCount, 2);
    for (const char* key : {"bap1", "bap2"}) {
        const game::SaveData stored = game::SaveDataSerilizing::LoadKey(key);
        EXPECT_EQ(stored.saveCount, 2) << key;
        EXPECT_EQ(stored.gold, 15) << key << ": the newer state, in both copies";
    }
}

// A damaged backup behind a good main copy would fail the one time it is needed: the start-up
// notices, keeps it aside and writes it again from the main copy.
TEST_F(SaveHandlerTest, ADamagedBackupIsRewrittenFromTheMainCopyAtStartUp) {
    game::Party::Instance().AddGold(40, false);
    ASSERT_TRUE(SaveAndWait(true));
    Damage("bap2");

    Restart();
    engine::LogCapture log;
    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    SaveHandler::Instance().WaitForWrites();
    EXPECT_TRUE(log.Contains("The backup copy of the save cannot be read"));
    EXPECT_EQ(KeptAside("bap2").size(), 1u);
    const game::SaveData backup = game::SaveDataSerilizing::LoadKey("bap2");
    EXPECT_EQ(backup.saveCount, 1);
    EXPECT_EQ(backup.gold, 40);
}

TEST_F(SaveHandlerTest, CopyLackingFieldsKeepsTheStartValues) {
    auto& chest = game::PvPSeasonChest::Instance();
    chest.SetDateTimeLastChest(DateTime(2025, 12, 1, 0, 0, 0, DateTimeKind::Utc));
    game::SaveDataSerilizing::Store().Save("bap1",
                                           R"({"saveCount": 4, "gold": 120, "someLaterField": [1, 2]})");

    ASSERT_TRUE(SaveHandler::Instance().LoadLocalData());
    EXPECT_EQ(game::Party::Instance().GetGold(), 120);
    EXPECT_EQ(SaveHandler::SaveCount, 4);
    EXPECT_TRUE(Hero().GetFinishedMissions().empty());
    EXPECT_TRUE(game::Party::Instance().GetPersonalBest().empty());
    // No chest record: the season chest keeps what it had.
    EXPECT_EQ(chest.GetDateTimeLastChest(), DateTime(2025, 12, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(chest.ChestTypeToGive, game::PvPLeagueType::Wooden);
}

}  // namespace
}  // namespace savingtest
