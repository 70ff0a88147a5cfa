// The gold store on the packaged tables:
//
//   BM_BuildStock92   building the 92-item stock of the five-level table (each item with its seed,
//                     name, looks, bonuses and cost)
//   BM_OpenShopView   opening the shop view with that stock and a hero who owns 200 items (the
//                     dressed preview, the black market's panels, the grid of twelve and the
//                     layout of the screen); closing and the frame that removes the old cells are
//                     left out of the timing
//
//   bench_shop
#include <benchmark/benchmark.h>

#include "bench/GearBench.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/meta/Shop.h"
#include "game/meta/ShopView.h"
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/startup/StartupGame.h"
#include "game/views/ViewManagerWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kOwnedItems = 200;

void Prepare() {
    bench::PrepareGearProcess("ashroad-bench-shop");
    // Tier 4: the five-level table.
    game::Party::Instance().GetHeroCharacter().AddFisihedMission(static_cast<game::LocationID>(1020));
}

void BM_BuildStock92(benchmark::State& state) {
    Prepare();
    game::Shop& shop = game::Shop::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        shop.ResetForTests();
        state.ResumeTiming();
        shop.CreateStoreContent5Levels(6);
    }
    state.counters["items"] = static_cast<double>(shop.GetItemsInStore().size());
}
BENCHMARK(BM_BuildStock92)->Unit(benchmark::kMillisecond);

void BM_OpenShopView(benchmark::State& state) {
    Prepare();
    bench::OwnItems(kOwnedItems);
    game::Shop::Instance().SetupItems();
    game::ViewManagerWorld* manager = nullptr;
    {
        engine::ConstructionScope scope;
        engine::GameObject& views = game::Scenes::AddWorldAndFightSingletons();
        game::Scenes::AddGearViews(views);
        manager = views.GetComponent<game::ViewManagerWorld>();
    }
    engine::Application::Step(kFrame);
    for (auto _ : state) {
        manager->OpenView(game::ViewType::Shop);
        engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        manager->CloseView(game::ViewType::Shop);
        engine::Application::Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["stock"] = static_cast<double>(game::Shop::Instance().GetItemsInStore().size());
}
BENCHMARK(BM_OpenShopView)->Unit(benchmark::kMillisecond);

}  // namespace
