// The meta progression's hot paths: 100,000 progress hooks (they run on every kill and gold gain)
// on the packaged contracts table with every contract held, and opening the card view over the
// packaged skill catalogue (about 300 cards; the grid, crowns and tier of its first page).
//
//   bench_meta_progress
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/meta/AchievementManager.h"
#include "game/skills/SkillFactory.h"
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/startup/StartupGame.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/ItemWorld.h"

namespace {

// Times two parts of the meta progression, each on a process put back to a known state. Prepare
// resets the shared singletons, points storage at a temporary folder and loads the tables. The
// hook benchmark then gives the hero contracts, while the card benchmark builds the view objects.
// Both pause the timer while they undo an iteration, so the figures hold the hooks or the opening
// alone.
constexpr double kFrame = 1.0 / 60.0;
// Counts calls, not loop passes: each pass makes two, so the number must stay even.
constexpr int kHooks = 100'000;

// Runs again whenever the library calls a benchmark function, so each step must bear repeating. A
// table that cannot be read is skipped without an error, and the benchmark then runs with that
// table's data absent.
void Prepare() {
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    engine::EventSystem::Install();
    engine::FocusRing::Install();
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "ashroad-bench-meta";
    std::filesystem::create_directories(data);
    platform::DataFolder::SetForTests(data);
    game::ResetProcessStateForTests();
    game::StartupGame::ConnectServices();
    testsupport::LoadItemWorld();
    if (auto rows = game::CSVReader::Read("skillsdata")) game::SkillFactory::CreateSkills(*rows);
    if (auto rows = game::CSVReader::Read("contractsdata")) game::AchievementManager::Instance().Init(*rows);
    game::Party::Instance().Init();
}

void BM_ProgressHooks(benchmark::State& state) {
    Prepare();
    game::AchievementManager& manager = game::AchievementManager::Instance();
    std::vector<std::shared_ptr<game::Achievement>> daily;
    std::vector<std::shared_ptr<game::Achievement>> weekly;
    // Records of other types go into neither list, but the reset in the loop below covers them
    // too.
    for (const auto& record : manager.GetAllAchievements()) {
        if (record->Type == game::AchievementType::Daily) daily.push_back(record);
        if (record->Type == game::AchievementType::Weekly) weekly.push_back(record);
    }
    game::Character& hero = game::Party::Instance().GetHeroCharacter();
    hero.WriteOverContracts(daily, game::AchievementType::Daily);
    hero.WriteOverContracts(weekly, game::AchievementType::Weekly);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, progress would carry over and later iterations would start from a
        // different state than the first.
        for (const auto& record : manager.GetAllAchievements()) record->CurrentProgress = 0;
        state.ResumeTiming();
        // 50,000 passes of two hooks each. The reported time is for the whole batch: 1 ms means 10
        // ns a hook.
        for (int i = 0; i < kHooks / 2; ++i) {
            manager.AddKillProgress();
            manager.AddGetGoldProgress(3);
        }
    }
    state.counters["hooks"] = kHooks;
}
BENCHMARK(BM_ProgressHooks)->Unit(benchmark::kMillisecond);

void BM_OpenCardView(benchmark::State& state) {
    Prepare();
    game::ViewManagerWorld* manager = nullptr;
    {
        // The views register when the construction ends.
        engine::ConstructionScope scope;
        engine::GameObject& views = game::Scenes::AddWorldAndFightSingletons();
        game::Scenes::AddGearViews(views);
        manager = views.GetComponent<game::ViewManagerWorld>();
    }
    engine::Application::Step(kFrame);
    for (auto _ : state) {
        manager->OpenView(game::ViewType::CardView);
        // Inside the timed part, so the canvas update the opening causes is counted here and not
        // left to the untimed frame.
        engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        // The view has to be closed again, or the next iteration would open one that is already
        // open.
        manager->CloseView(game::ViewType::CardView);
        engine::Application::Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(game::SkillFactory::Count());
}
BENCHMARK(BM_OpenCardView)->Unit(benchmark::kMillisecond);

}  // namespace
