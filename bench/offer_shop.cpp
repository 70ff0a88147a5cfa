// Filling one tab of the offer shop with its cards: the tab's offers through the rotation filter,
// sorted, each tested and, when it shows, a card built, filled and laid out, and the countdowns
// set. The bundles tab of the packaged offers, on a Wednesday in a rotation window (so rotation
// cards are built too), with the store up and every product priced.
//
//   bench_offer_shop
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/IAPView.h"
#include "game/startup/ProcessState.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/store/LocalStore.h"

namespace {

void BM_FillOneOfferShopTab(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / ("ashroad-bench-offers-" + std::to_string(::getpid()));
    platform::DataFolder::SetForTests(folder);
    engine::Clock::UseManual(engine::DateTime(2026, 3, 11, 10, 0, 0, engine::DateTimeKind::Local).ToUnixTimeMilliseconds());
    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    engine::MainThread::MarkCurrentThreadAsMain();
    game::ResetProcessStateForTests();
    if (auto rows = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*rows);
    if (auto rows = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*rows);
    game::GraphicalItemsFactory::Init();
    game::SetItemsFactory::CreateSetItems();
    game::Party::Instance().Init();
    game::Party::Instance().GetHeroCharacter().SetupNewCharacter();
    // Every progress pack on offer.
    game::Party::Instance().GetHeroCharacter().AddFisihedMission(game::LocationID::Fight_1_2);

    platform::LocalStoreControl control;
    control.onlineServices.delaySeconds = 0.0;
    control.initialize.delaySeconds = 0.0;
    platform::LocalStore::SetControl(control);
    game::IAPRotationManager::Instance().Init();
    game::IAPManager& manager = game::IAPManager::Instance();
    manager.FetchLocalIAPConfigText(*engine::Assets::TryLoadText("tables/iapdata.csv"));
    manager.SetupStore();
    for (int i = 0; i < 4; ++i) engine::MainThread::Drain();

    engine::Canvas* canvas = engine::Canvas::Create("Views", engine::RenderMode::ScreenSpaceOverlay, 100);
    game::IAPView* view = game::IAPView::Create(canvas->gameObject());
    canvas->gameObject().AddComponent<game::ViewManagerWorld>();
    view->gameObject().SetActive(true);
    engine::Application::Step(1.0 / 60.0);

    std::size_t cards = 0;
    for (auto _ : state) {
        view->ShowPackages(game::IAPViewCategory::BundleTab);
        cards = view->iapsUIShowing.size();
        state.PauseTiming();
        engine::Application::Step(1.0 / 60.0);  // the old cards go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(cards);

    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    game::ResetProcessStateForTests();
    platform::DataFolder::SetForTests({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FillOneOfferShopTab)->Unit(benchmark::kMillisecond);

}  // namespace
