// Saving and loading a well-used profile: 200 owned items (six of them set pieces), every
// achievement with the hero's four contracts, a full shop of 92 offers, the brewery and the black
// market. The save store and the local cloud live in a temporary data folder on disk, so the
// figures include sealing, the atomic write with its flushes and, where named, the cloud exchange.
//
//   bench_save_load                                  all of them
//   bench_save_load --benchmark_filter=Save          the saves only
//
// SaveMomentOnTheMainThread is what a save moment costs the frame: the record built and handed to
// the storage worker, and later the outcome taken back. ...UntilWritten is the whole wait for the
// copies, as quitting does it. Load is the start-up's read of the device copy and its apply.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/CloudManager.h"
#include "game/hero/Party.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/BreweryManager.h"
#include "game/meta/Shop.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/startup/ProcessState.h"
#include "bench/BenchSeams.h"
#include "platform/cloud/LocalGameServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StorageWorker.h"

using namespace game;

namespace {

const std::filesystem::path kFolder =
    std::filesystem::temp_directory_path() / ("ashroad-bench-save-" + std::to_string(::getpid()));
const std::filesystem::path& Folder() {
    return kFolder;
}

BalancingTable AchievementRows() {
    BalancingTable rows;
    int order = 0;
    for (AchievementID id : engine::EnumValues<AchievementID>()) {
        const std::string name(engine::EnumName(id));
        const char* type = name.find("Daily") != std::string::npos    ? "Daily"
                           : name.find("Weekly") != std::string::npos ? "Weekly"
                                                                      : "Progress";
        BalancingRow row;
        row.Set("ID", name);
        row.Set("Type", std::string(type));
        row.Set("ProgressToReach", int32_t{100});
        row.Set("Reward", int32_t{5});
        row.Set("OrderInUI", int32_t{order++});
        rows.push_back(row);
    }
    return rows;
}

// The process as the start-up leaves it just before the save is read.
void FreshProcess() {
    ResetProcessStateForTests();
    bench::InstallSeams();

    static const BalancingTable itemsData = *CSVReader::Read("itemsdata");
    static const BalancingTable itemNames = *CSVReader::Read("itemnames");
    static const BalancingTable achievements = AchievementRows();
    ItemsFactory::LoadBalancing(itemsData);
    ItemsNameFactory::Init(itemNames);
    if (!GraphicalItemsFactory::IsInitialised()) GraphicalItemsFactory::Init();
    SetItemsFactory::CreateSetItems();
    CapeFactory::CreateCapeItems();
    Party::Instance().Init();
    BreweryManager::Instance().Init();
    AchievementManager::Instance().Init(achievements);
    AdsManager::Instance().Setup();
}

void BuildProfile() {
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();
    party.AddGold(48250, false);
    party.AddRuby(310, false);
    party.AddTrophies(140);
    hero.XP = 52000;
    const ItemCategory categories[] = {ItemCategory::Weapon, ItemCategory::Chest, ItemCategory::Helmet,
                                       ItemCategory::Legs,   ItemCategory::Boots, ItemCategory::Gloves,
                                       ItemCategory::Shield, ItemCategory::Ring,  ItemCategory::Amulet};
    const ItemRarity rarities[] = {ItemRarity::Common, ItemRarity::Rare, ItemRarity::Epic};
    for (int i = 0; i < 194; ++i) {
        hero.equipment.AddItem(ItemsFactory::CreateNewItem(i % 5, categories[i % 9], rarities[i % 3]));
    }
    for (int seed : {100, 101, 102, 107, 113, 119})
        hero.equipment.AddItem(SetItemsFactory::GetSetItem(seed, true));
    for (const ItemPtr& item : hero.equipment.GetAllItems()) {
        if (item->ItemCategory == ItemCategory::Weapon) hero.equipment.EquipItem(item, ItemSlot::Weapon);
        if (item->ItemCategory == ItemCategory::Legs) hero.equipment.EquipItem(item, ItemSlot::Legs);
        if (item->ItemCategory == ItemCategory::Ring) hero.equipment.EquipItem(item, ItemSlot::Ring1);
    }
    hero.equipment.EquipItem(SetItemsFactory::GetSetItem(101, true), ItemSlot::Chest);
    hero.equipment.EquipItem(CapeFactory::GetCape(ItemSeedController::Cape1), ItemSlot::Cape);
    for (LocationID id : engine::EnumValues<LocationID>()) {
        if (id == LocationID::None) continue;
        party.AddNumberOfTry(id);
        party.TryAddPersonalBest(id, 512.25f);
        if (static_cast<int>(id) < 2000) hero.AddFisihedMission(id);
    }

    auto& achievements = AchievementManager::Instance();
    for (const auto& achievement : achievements.GetAllAchievements()) achievement->LoadProgress(42, false);
    hero.WriteOverContracts({achievements.FindAchievement(AchievementID::GainGoldDaily),
                             achievements.FindAchievement(AchievementID::DieDaily),
                             achievements.FindAchievement(AchievementID::KillEnemyProgressDaily)},
                            AchievementType::Daily);
    hero.WriteOverContracts({achievements.FindAchievement(AchievementID::TryPvPWeekly)},
                            AchievementType::Weekly);

    // A full stock: the five-level table's 92 offers.
    auto& shop = Shop::Instance();
    for (ItemCategory category : {ItemCategory::Weapon, ItemCategory::Legs, ItemCategory::Gloves,
                                  ItemCategory::Chest, ItemCategory::Boots, ItemCategory::Helmet}) {
        shop.CreateItemInStore(3, category, ItemRarity::Common, 8);
        shop.CreateItemInStore(3, category, ItemRarity::Rare, 3);
        shop.CreateItemInStore(3, category, ItemRarity::Epic, 1);
    }
    shop.CreateItemInStore(3, ItemCategory::Shield, ItemRarity::Common, 5);
    shop.CreateItemInStore(3, ItemCategory::Shield, ItemRarity::Rare, 2);
    shop.CreateItemInStore(3, ItemCategory::Shield, ItemRarity::Epic, 1);
    for (ItemCategory category : {ItemCategory::Ring, ItemCategory::Amulet}) {
        shop.CreateItemInStore(4, category, ItemRarity::Common, 3);
        shop.CreateItemInStore(4, category, ItemRarity::Rare, 2);
        shop.CreateItemInStore(4, category, ItemRarity::Epic, 1);
    }
    auto& slots = BlackMarketManager::Instance().GetBlackMarketSlots();
    slots[0].Item = SetItemsFactory::GetSetItem(103, false);
    slots[1].Item = SetItemsFactory::GetSetItem(108, false);
    slots[2].Item = SetItemsFactory::GetSetItem(114, false);
    auto& brewery = BreweryManager::Instance();
    brewery.numberOfUnlockedSlots = 12;
    for (int i = 0; i < 12; ++i) {
        brewery.GetSlots()[static_cast<std::size_t>(i)].potionBeingBrewed =
            static_cast<PotionType>(1 + i % 5);
        brewery.GetSlots()[static_cast<std::size_t>(i)].potionFinishedAt =
            engine::DateTime::Now().AddMinutes(i * 6);
    }
    for (int i = 0; i < 10; ++i) {
        IAPPurchaseHistoryManager::Instance().purchaseHistory.push_back(
            {"offer_" + std::to_string(i), engine::DateTime::Now(), 4.99});
    }
}

std::shared_ptr<platform::LocalGameServices> cloud;

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Clock::UseManual();
    engine::MainThread::MarkCurrentThreadAsMain();
    std::filesystem::create_directories(Folder());
    platform::DataFolder::SetForTests(Folder());
    cloud = std::make_shared<platform::LocalGameServices>(Folder() / "cloud");
    platform::GameServicesControl control;
    control.signIn.delaySeconds = 0.0;
    control.synchronize.delaySeconds = 0.0;
    control.quotaBytes = 64 * 1024 * 1024;
    cloud->SetControl(control);
    platform::GameServices::Install(cloud);
    cloud->SignIn();
    engine::MainThread::Drain();
    FreshProcess();
    BuildProfile();
}

// The main thread's share of a save moment with the backup and a cloud copy: building the record
// and its text and handing it to the storage worker, then, once the worker has written both
// copies and sealed the cloud copy, taking the outcome (the counter, the cloud hand-over). The
// worker's own time and the cloud's synchronize are not counted.
void SaveMomentOnTheMainThread(benchmark::State& state) {
    SetUpOnce();
    auto& handler = SaveHandler::Instance();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!handler.SaveToFileAndSyncToCloud(true)) state.SkipWithError("the save failed");
        const auto handedOver = Clock::now();
        platform::StorageWorker::WaitIdle(30.0);
        const auto written = Clock::now();
        if (!handler.WaitForWrites()) state.SkipWithError("the writes failed");
        const auto delivered = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>((handedOver - start) + (delivered - written)).count());
        engine::MainThread::Drain();
    }
    state.counters["bytes"] = static_cast<double>(handler.GetSaveData().ToJson().size());
}
BENCHMARK(SaveMomentOnTheMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole save until both copies are on the disk and the cloud copy is handed over, as quitting
// waits for it.
void SaveWithBackupAndCloudUntilWritten(benchmark::State& state) {
    SetUpOnce();
    auto& handler = SaveHandler::Instance();
    for (auto _ : state) {
        if (!handler.SaveToFileAndSyncToCloud(true)) state.SkipWithError("the save failed");
        if (!handler.WaitForWrites()) state.SkipWithError("the writes failed");
        engine::MainThread::Drain();
    }
}
BENCHMARK(SaveWithBackupAndCloudUntilWritten)->Unit(benchmark::kMillisecond);

void SaveMainCopyOnlyUntilWritten(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        SaveHandler::Instance().SaveToFile(false);
        SaveHandler::Instance().WaitForWrites();
    }
}
BENCHMARK(SaveMainCopyOnlyUntilWritten)->Unit(benchmark::kMillisecond);

// The parts of a save: the record from the managers and its text; the sealing of that text.
void RecordToText(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) benchmark::DoNotOptimize(SaveHandler::Instance().GetSaveData().ToJson());
}
BENCHMARK(RecordToText)->Unit(benchmark::kMillisecond);

void SealText(benchmark::State& state) {
    SetUpOnce();
    const std::string text = SaveHandler::Instance().GetSaveData().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataSerilizing::Store().Serialize(text));
}
BENCHMARK(SealText)->Unit(benchmark::kMillisecond);

// One crash-safe file write of a sealed copy's size, flushes included: what the disk adds.
void AtomicWriteOfACopy(benchmark::State& state) {
    SetUpOnce();
    const std::string bytes(SaveHandler::Instance().GetSaveData().ToJson().size() + 64, 'x');
    for (auto _ : state) platform::AtomicFile::Write(Folder() / "scratch.bin", bytes);
}
BENCHMARK(AtomicWriteOfACopy)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state) {
    SetUpOnce();
    if (!SaveHandler::Instance().SaveToFile(true) || !SaveHandler::Instance().WaitForWrites())
        state.SkipWithError("the save failed");
    const std::string before = SaveHandler::Instance().GetSaveData().ToJson();
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess();
        state.ResumeTiming();
        if (!SaveHandler::Instance().LoadLocalData()) state.SkipWithError("the load failed");
    }
    state.counters["items"] =
        static_cast<double>(Party::Instance().GetHeroCharacter().equipment.GetTotalEquipmentCount());
    state.counters["offers"] = static_cast<double>(Shop::Instance().GetItemsInStore().size());
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

// The parts of a load: opening the sealed copy; reading and checking its text.
void Unseal(benchmark::State& state) {
    SetUpOnce();
    const auto sealed = SaveDataSerilizing::Store().Serialize(SaveHandler::Instance().GetSaveData().ToJson());
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataSerilizing::Store().Deserialize(sealed));
}
BENCHMARK(Unseal)->Unit(benchmark::kMillisecond);

void TextToRecord(benchmark::State& state) {
    SetUpOnce();
    const std::string text = SaveHandler::Instance().GetSaveData().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::FromJson(text));
}
BENCHMARK(TextToRecord)->Unit(benchmark::kMillisecond);

// Removes the temporary data folder when the program ends.
struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
} cleanup;

}  // namespace
