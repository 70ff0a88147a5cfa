// Building the largest level template: the road with the most enemy slots, drawn, spawned from
// the enemy templates, numbered, registered, with its stops, events, camps and end chest, as the
// fight's start builds it. The target is under 5 ms.
//
//   bench_level_build
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Party.h"
#include "game/levels/EnemyFactory.h"
#include "game/levels/LevelAssets.h"
#include "game/levels/LevelDataCheck.h"
#include "game/levels/LevelTemplates.h"
#include "bench/BenchSeams.h"

namespace {

// The location whose template has the most enemy slots (forced entries or drawn slots).
game::LocationID LargestTemplate(int& slots) {
    game::LocationID largest = game::LocationID::None;
    slots = 0;
    for (game::LocationID id : game::LevelTemplates::TemplateLocations()) {
        const game::LevelTemplate* level = game::LevelTemplates::Find(game::LevelTemplates::TemplateName(id));
        if (level == nullptr) continue;
        int count = 0;
        for (const auto& group : level->EnemyPositions) {
            count += group.forcedEnemies.empty() ? group.EligibleGroupLenghtMax : static_cast<int>(group.forcedEnemies.size());
        }
        if (count > slots) {
            slots = count;
            largest = id;
        }
    }
    return largest;
}

// The tables, the profile and the templates, once per process (the library runs the benchmark
// several times).
void LoadOnce() {
    static const bool loaded = [] {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Clock::UseManual();
        bench::InstallSeams();
        if (auto rows = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*rows);
        if (auto rows = game::CSVReader::Read("enemydata")) game::EnemyFactory::CreateEnemies(*rows);
        game::RemoteConfigValues::Instance().SetupDefaultValues();
        game::Party::Instance().Init();
        game::LevelAssets::RegisterTemplates();
        return true;
    }();
    (void)loaded;
}

void BM_BuildLargestLevel(benchmark::State& state) {
    LoadOnce();

    int slots = 0;
    const game::LocationID id = LargestTemplate(slots);
    game::LevelDataCheck::BuildRig rig;
    std::vector<std::string> problems;
    int enemies = 0;
    int seed = 1;
    for (auto _ : state) {
        enemies = rig.Build(id, seed++, problems);
        state.PauseTiming();
        engine::Application::Step(1.0 / 60.0);  // the built level goes at the frame's end
        state.ResumeTiming();
    }
    if (!problems.empty()) state.SkipWithError(problems.front().c_str());
    state.SetLabel(game::LevelTemplates::TemplateName(id));
    state.counters["enemies"] = enemies;
    state.counters["slots"] = slots;
}

}  // namespace

BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);
