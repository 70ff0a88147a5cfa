// The game's own work from process start to the world scene: registering the scenes, the splash
// scene, the whole start-up sequence (tables, catalogues, a device save of 200 items read back),
// and the world scene built. The platform stand-ins answer on the manual clock, so their
// simulated network delays cost frames, not waiting; the game server's clock answers at once.
//
//   bench_startup
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/common/CSVReader.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/startup/StartupGame.h"
#include "game/hero/Character.h"
#include "game/hero/CloudManager.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/EnemyFactory.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BreweryManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "platform/common/Worker.h"
#include "platform/functions/Functions.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/translation/Translations.h"

namespace {

// Times a start from registering the scenes until the world scene is active, with a stored hero to
// load. The setup points storage at a temporary folder, installs the manual clock, silent audio
// and a function service that answers at once, and then writes the save. Each iteration drops the
// state in memory outside the timing, loads the splash scene and steps frames until the world
// scene appears. The folder carries the hero across these resets, so it must outlive the loop.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSavedItems = 200;

// The start-up's own work is measured, not a game server: its time is answered at once.
class InstantServerTime : public platform::Functions {
public:
    // The answer is set before the task is handed out, so the caller gets a finished task. Names
    // other than "gettime" end in an error, which sends their callers down the failure path.
    platform::CallTask Call(std::string_view name, const platform::CallData&) override {
        platform::TaskSource<platform::DataValue> answer;
        if (name == "gettime") {
            answer.SetResult(std::to_string(engine::Clock::UnixMilliseconds()));
        } else {
            answer.SetError("UNAVAILABLE");
        }
        return answer.GetTask();
    }
};

// Everything a process start finds empty.
void ForgetProcessState() {
    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    platform::Preferences::ResetSharedForTests();
    platform::SaveStore::ResetSharedForTests();
    platform::Translations::ResetSharedForTests();
    game::ResetProcessStateForTests();
}

// A device save of a hero with 200 items, written once into the benchmark's data folder.
void WriteSaveOf200Items() {
    // No start-up sequence has run yet, so the tables and catalogues are filled by hand before
    // items are created from them.
    if (auto rows = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*rows);
    if (auto rows = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*rows);
    game::GraphicalItemsFactory::Init();
    game::SetItemsFactory::CreateSetItems();
    game::CapeFactory::CreateCapeItems();
    game::Party& party = game::Party::Instance();
    party.Init();
    game::Character& hero = party.GetHeroCharacter();
    hero.SetupNewCharacter();
    const game::ItemCategory categories[] = {
        game::ItemCategory::Chest,  game::ItemCategory::Helmet, game::ItemCategory::Legs,
        game::ItemCategory::Boots,  game::ItemCategory::Gloves, game::ItemCategory::Weapon,
        game::ItemCategory::Shield, game::ItemCategory::Ring,   game::ItemCategory::Amulet};
    // Counting starts at what the new character already owns, so the total ends at 200: with 5
    // starting items, 195 are added.
    for (int i = hero.equipment.GetTotalEquipmentCount(); i < kSavedItems; ++i) {
        // Item 100 gets rarity 1, first argument 4 and category 1 (Helmet). As 9 is a multiple of
        // 3, a category keeps one rarity throughout.
        const auto rarity = static_cast<game::ItemRarity>(i % 3);
        hero.equipment.AddItem(game::ItemsFactory::CreateNewItem(i % 8, categories[i % 9], rarity));
    }
    party.AddNumberOfTry(game::LocationID::Fight_1_1);
    game::SaveHandler::Instance().SaveToFile(true);
    // The write must be finished before the next reset, or the timed start-up could find no
    // complete save.
    game::SaveHandler::Instance().WaitForWrites();
}

void BM_StartupToWorldScene(benchmark::State& state) {
    // The process id keeps runs at the same time out of each other's folder, which is deleted at
    // the end.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ashroad-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::DataFolder::SetForTests(folder);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Clock::UseManual();
    engine::MainThread::MarkCurrentThreadAsMain();
    engine::Audio::UseNullBackend();
    platform::Functions::Install(std::make_shared<InstantServerTime>());
    ForgetProcessState();
    WriteSaveOf200Items();

    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetProcessState();
        state.ResumeTiming();

        game::Scenes::RegisterAll();
        engine::SceneManager::LoadScene(game::SceneLoader::kSplashScene);
        frames = 0;
        // The cap of 6000 frames, 100 seconds of game time, ends the loop if the world scene is
        // never reached.
        while (engine::SceneManager::ActiveSceneName() != game::SceneLoader::kWorldScene && frames < 6000) {
            engine::Application::Step(kFrame);
            // Letting background work finish between frames keeps the frame count from depending
            // on thread timing; the wait itself is timed.
            platform::Worker::WaitIdle(5.0);
            ++frames;
        }
        // A start with a different item count did different work, so its time is rejected.
        // SkipWithError does not leave the loop, hence the break.
        if (game::Party::Instance().GetHeroCharacter().equipment.GetTotalEquipmentCount() != kSavedItems) {
            state.SkipWithError("the save was not loaded");
            break;
        }
    }
    // Holds the last iteration's count, not a sum: 90 frames would give 1.5 game seconds.
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * kFrame;

    // State goes first, while the folder is still set; the folder is deleted last.
    ForgetProcessState();
    platform::Functions::Install(nullptr);
    platform::DataFolder::SetForTests({});
    std::filesystem::remove_all(folder);
}

}  // namespace

// A fixed count spares the library's search for one, which would rerun the whole setup.
BENCHMARK(BM_StartupToWorldScene)->Unit(benchmark::kMillisecond)->Iterations(20);
