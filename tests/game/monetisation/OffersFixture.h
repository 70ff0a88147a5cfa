#pragma once
// A profile with its save, the packaged offers (or a table of the test's), the local store
// answering at once, and a scene's views: the offer shop, the start-up pop-up and the message box.
// The clock stands on a Wednesday morning, inside a rotation window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/IAPView.h"
#include "game/monetisation/StartUpIAPView.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/game/hero/saving/SavingFixture.h"
#include "tests/support/Store.h"

namespace offerstest {

inline void SetNow(int year, int month, int day, int hour, int minute, int second = 0) {
    engine::Clock::SetUnixMilliseconds(
        engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Local).ToUnixTimeMilliseconds());
}

class OffersSceneTest : public savingtest::SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        engine::EventSystem::Install();
        SetNow(2026, 3, 11, 10, 0);
        store = testsupport::InstantStore();
        platform::LocalStore::SetControl(store);
        game::IAPRotationManager::Instance().Init();
        Hero().AddFisihedMission(game::LocationID::Fight_1_2);
    }
    void TearDown() override {
        platform::LocalStore::SetControl({});
        SavingTest::TearDown();
    }
    // The offers of `table` (the packaged one when empty), the store up, the views built.
    void Start(std::string table = {}) {
        if (table.empty()) table = *engine::Assets::TryLoadText("tables/iapdata.csv");
        game::IAPManager& manager = game::IAPManager::Instance();
        manager.FetchLocalIAPConfigText(table);
        manager.SetupStore();
        Pump();
        manager.SetProfileReady();
        engine::Canvas* canvas = engine::Canvas::Create("Views", engine::RenderMode::ScreenSpaceOverlay, 100);
        shop = game::IAPView::Create(canvas->gameObject());
        popUp = game::StartUpIAPView::Create(canvas->gameObject());
        game::DialogBoxView::Create(canvas->gameObject());
        canvas->gameObject().AddComponent<game::ViewManagerWorld>();
        Frame();
    }
    void Apply() { platform::LocalStore::SetControl(store); }
    static void Frame() { engine::Application::Step(1.0 / 60.0); }
    game::IAPUI* Card(const std::string& id) const {
        for (game::IAPUI* card : shop->iapsUIShowing)
            if (card->iapViewed->ID == id) return card;
        return nullptr;
    }

    platform::LocalStoreControl store;
    game::IAPView* shop = nullptr;
    game::StartUpIAPView* popUp = nullptr;
};

}  // namespace offerstest
