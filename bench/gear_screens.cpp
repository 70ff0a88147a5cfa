// The gear screens on the packaged tables and a hero who owns 200 items: opening the inventory
// (its grid of 200 cells and the empty ones, stats, rig and the layout of the screen), its refresh
// in place after an equip, and opening the skill tree of the packaged tree. Closing and the frame
// that removes the old cells are left out of the timing.
//
//   bench_gear_screens
#include <benchmark/benchmark.h>

#include "bench/GearBench.h"

#include <filesystem>
#include <vector>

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
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/startup/StartupGame.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/InventoryView.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kOwnedItems = 200;

struct Scene {
    game::ViewManagerWorld* manager = nullptr;
    game::InventoryView* inventory = nullptr;
    std::vector<game::ItemPtr> items;
};

Scene Build() {
    bench::PrepareGearProcess("ashroad-bench-gear");
    Scene scene;
    scene.items = bench::OwnItems(kOwnedItems);
    engine::ConstructionScope scope;
    engine::GameObject& views = game::Scenes::AddWorldAndFightSingletons();
    game::Scenes::AddGearViews(views);
    scene.manager = views.GetComponent<game::ViewManagerWorld>();
    scene.inventory = views.GetComponentInChildren<game::InventoryView>(true);
    return scene;
}

void BM_OpenInventory(benchmark::State& state) {
    Scene scene = Build();
    engine::Application::Step(kFrame);
    for (auto _ : state) {
        scene.manager->OpenView(game::ViewType::Inventory);
        engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        scene.manager->CloseView(game::ViewType::Inventory);
        engine::Application::Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(kOwnedItems + game::InventoryView::ComputeGrid(kOwnedItems).emptyCells);
}
BENCHMARK(BM_OpenInventory)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterEquip(benchmark::State& state) {
    Scene scene = Build();
    scene.manager->OpenView(game::ViewType::Inventory);
    engine::Application::Step(kFrame);
    // Two chests in turn: each equip takes the other off the slot and puts it back in the grid.
    const game::ItemPtr chests[] = {scene.items[0], scene.items[5]};
    int turn = 0;
    for (auto _ : state) {
        scene.inventory->DoEquip(game::ItemSlot::Chest, chests[turn++ % 2]);
        engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        engine::Application::Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefreshAfterEquip)->Unit(benchmark::kMillisecond);

void BM_OpenSkillTree(benchmark::State& state) {
    Scene scene = Build();
    engine::Application::Step(kFrame);
    for (auto _ : state) {
        scene.manager->OpenView(game::ViewType::SkillTreeView);
        engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        scene.manager->CloseView(game::ViewType::SkillTreeView);
        engine::Application::Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSkillTree)->Unit(benchmark::kMillisecond);

}  // namespace
