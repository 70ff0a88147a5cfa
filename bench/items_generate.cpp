// Generating items: 10,000 shop-style items of every category, rarity and level from the packaged
// tables. Target: under 50 ms for the 10,000.
#include <benchmark/benchmark.h>

#include <array>

#include "game/common/CSVReader.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/Party.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "bench/BenchSeams.h"

namespace {

// Both benchmarks call this first, and the library may enter a benchmark function several times
// while it picks an iteration count. The seams are therefore installed on each call, while the
// static flag lets the tables be read only once per process, outside the timed loops.
void LoadTables() {
    bench::InstallSeams();
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // A table that can't be read is skipped without stopping the run, and since the flag is
    // already set, a later call does not try again.
    if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
    if (auto items = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*items);
    if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
    game::GraphicalItemsFactory::Init();
    game::Party::Instance().Init();
}

void BM_Generate10000Items(benchmark::State& state) {
    LoadTables();
    using C = game::ItemCategory;
    using R = game::ItemRarity;
    constexpr std::array<C, 9> categories = {C::Chest,  C::Helmet, C::Legs, C::Boots, C::Gloves,
                                             C::Weapon, C::Shield, C::Ring, C::Amulet};
    constexpr std::array<R, 3> rarities = {R::Common, R::Rare, R::Epic};
    for (auto _ : state) {
        state.PauseTiming();
        // Seeds and used names are put back to the start, untimed, so one batch does not inherit
        // what the batch before it left behind.
        game::ItemSeedController::ResetForTests();
        game::ItemsNameFactory::namesCurrentlyInUse.clear();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            // The rarity moves on only after a full round of nine categories: item 10 is a Rare
            // helmet, item 30 Common boots. With i % 3 each category would be stuck with one
            // rarity, because 3 divides 9. The 9 in the division has to match the length of the
            // category array.
            auto item = game::ItemsFactory::CreateNewItem(
                i % (game::ItemsFactory::MaxBaseLevelForItems + 1),
                categories[static_cast<std::size_t>(i) % categories.size()],
                rarities[static_cast<std::size_t>(i / 9) % rarities.size()]);
            benchmark::DoNotOptimize(item);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// The time shown is for a whole batch, so it compares directly with the 50 ms target.
BENCHMARK(BM_Generate10000Items)->Unit(benchmark::kMillisecond);

// Rebuilding saved shop offers: the same work with given seeds and name indices.
void BM_Rebuild10000Items(benchmark::State& state) {
    LoadTables();
    for (auto _ : state) {
        state.PauseTiming();
        game::ItemSeedController::ResetForTests();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            // Each batch repeats the same inputs: item 25 has level 3, seed 300000025 and name
            // index 1.
            auto item = game::ItemsFactory::RebuildItem(i % 11, game::ItemCategory::Chest,
                                                        game::ItemRarity::Rare, 300000000 + i, i % 12);
            benchmark::DoNotOptimize(item);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Rebuild10000Items)->Unit(benchmark::kMillisecond);

}  // namespace
