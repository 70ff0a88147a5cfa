// The world hub's own work, in-process and headless (no drawing):
//
//   BM_EnterWorldScene        loading the world scene for a hero half through the map (the eight
//                             areas built from the map's data, the HUD, the views, the start
//                             routine) up to its first started frame; the map's pictures are drawn
//                             once per process and counted by the first iteration only
//   BM_EnterWorldSceneCold    the same with every picture drawn anew (the first world start)
//   BM_OpenPreFightView12     opening the pre-fight view with twelve brewery slots and five
//                             potion slots (the brewery's buttons made anew, the timers set)
//
//   ASHROAD_ASSETS=assets bench_world_enter
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/Party.h"
#include "game/hero/SceneLoader.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/meta/BreweryManager.h"
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/StartFightView.h"
#include "platform/common/Worker.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/translation/Translations.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "ashroad-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) platform::DataFolder::SetForTests(pattern);
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    engine::Templates::Clear();
    engine::MainThread::MarkCurrentThreadAsMain();
    engine::Audio::UseNullBackend();
    platform::Preferences::ResetSharedForTests();
    platform::SaveStore::ResetSharedForTests();
    platform::Translations::ResetSharedForTests();
    game::ResetProcessStateForTests();
    engine::Input::Install();
    engine::EventSystem::Install();
    engine::RenderSystem::Install();
    engine::RenderSystem::SetDrawEachFrame(false);
    game::Scenes::RegisterAll();
    game::GraphicalItemsFactory::Init();
    if (auto rows = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*rows);
    if (auto rows = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*rows);
    if (auto rows = game::CSVReader::Read("levelupdata")) game::CharacterLevelUpManager::Init(*rows);
    if (auto rows = game::CSVReader::Read("miscdata")) game::GameBalancer::LoadBalancing(*rows);
    if (auto rows = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*rows);
    game::SetItemsFactory::CreateSetItems();
    game::CapeFactory::CreateCapeItems();

    game::Party& party = game::Party::Instance();
    party.Init();
    game::Character& hero = party.GetHeroCharacter();
    hero.SetupNewCharacter();
    for (int id = 1001; id <= 1017; ++id) hero.AddFisihedMission(static_cast<game::LocationID>(id));
    for (auto id : {game::LevelUnlockID::Potion1, game::LevelUnlockID::Potion2, game::LevelUnlockID::Potion3,
                    game::LevelUnlockID::Potion4, game::LevelUnlockID::Potion5}) {
        party.UnlockTreeSkill(id);
    }
    party.AddInGameChoices(game::InGameChoices::SeenTutorialStartFightPotion);
    party.StartQueueHasBeenDoneOnce = true;
    game::BreweryManager& brewery = game::BreweryManager::Instance();
    brewery.Init();
    brewery.numberOfUnlockedSlots = game::BreweryManager::kNumberOfSlots;
    for (int i = 0; i < brewery.numberOfUnlockedSlots; ++i) brewery.GetBrewingSlot(i)->StartBrewing(game::PotionType::MediumHealing);
}

void EnterWorld() {
    game::SceneLoader::LoadWorldScene(false);
    engine::Application::Step(kFrame);  // built
    engine::Application::Step(kFrame);  // started
    platform::Worker::WaitIdle(5.0);
}

void BM_EnterWorldScene(benchmark::State& state) {
    Prepare();
    EnterWorld();  // the map's pictures drawn once
    for (auto _ : state) EnterWorld();
}
BENCHMARK(BM_EnterWorldScene)->Unit(benchmark::kMillisecond);

void BM_EnterWorldSceneCold(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        engine::SpriteLibrary::Clear();
        state.ResumeTiming();
        EnterWorld();
    }
}
BENCHMARK(BM_EnterWorldSceneCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenPreFightView12(benchmark::State& state) {
    Prepare();
    EnterWorld();
    game::StartFightView::SetLocationID(game::LocationID::Fight_3_1);
    auto* views = game::ViewManagerWorld::Instance();
    auto* view = views->GetView<game::StartFightView>(game::ViewType::StartFightView);
    size_t buttons = 0;
    for (auto _ : state) {
        views->OpenView(game::ViewType::StartFightView, nullptr);
        state.PauseTiming();
        buttons = view->potionsFromBrewery.size();
        view->CloseView();
        engine::Application::Step(kFrame);  // the old buttons go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["buttons"] = static_cast<double>(buttons);
}
BENCHMARK(BM_OpenPreFightView12)->Unit(benchmark::kMicrosecond);

}  // namespace
