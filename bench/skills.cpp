// The skill catalogue built from the packaged "skillsdata" (reading the table and building the
// 300 skills, as the start-up does), and one level-up offer drawn from the full catalogue.
//
//   bench_skills
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "game/common/CSVReader.h"
#include "game/hero/Party.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "bench/BenchSeams.h"

namespace {

void BM_BuildSkillCatalogue(benchmark::State& state) {
    bench::InstallSeams();
    for (auto _ : state) {
        game::SkillFactory::ResetForTests();
        auto rows = game::CSVReader::Read("skillsdata");
        game::SkillFactory::CreateSkills(*rows);
        benchmark::DoNotOptimize(game::SkillFactory::Count());
    }
}
BENCHMARK(BM_BuildSkillCatalogue)->Unit(benchmark::kMillisecond);

void BM_LevelUpOffer(benchmark::State& state) {
    bench::InstallSeams();
    game::SkillFactory::ResetForTests();
    game::SkillFactory::CreateSkills(*game::CSVReader::Read("skillsdata"));
    game::Party::Instance().Init();
    
    auto manager = game::SkillsManager::CreateForFight();
    // A run well under way: a dozen skills owned and one offer pending.
    const auto all = manager->AllSkills;
    for (std::size_t i = 0; i < 12; ++i) manager->AddActiveSkill(all[i * 7]->ID, true);
    const std::vector<game::Skill*> pending = {all[100], all[150], all[200]};
    for (auto _ : state) {
        game::BattleLevelUp offer(*manager, 5, pending, game::SkillRarity::Common);
        benchmark::DoNotOptimize(offer.availableSkills.data());
    }
}
BENCHMARK(BM_LevelUpOffer)->Unit(benchmark::kMicrosecond);

}  // namespace
