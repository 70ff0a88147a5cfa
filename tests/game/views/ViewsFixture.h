#pragma once
// A clean engine with the UI event system, English texts, and builders for a world scene's views:
// a view canvas holding the ViewManagerWorld, plain views of a few types, the message box, and
// the world movement with two HUD objects (the fight scene is the same without the movement).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/views/DialogBoxView.h"
#include "game/common/LocalizationManager.h"
#include "game/startup/ProcessState.h"
#include "game/hero/SceneLoader.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/WorldMovement.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"

namespace viewstest {

// A view that counts its hooks.
class CountingView : public game::View {
public:
    int opened = 0;
    int closed = 0;
    void OnOpenView() override { ++opened; }
    void OnCloseView() override { ++closed; }
};

struct SceneViews {
    engine::Canvas* canvas = nullptr;
    game::ViewManagerWorld* manager = nullptr;
    CountingView* inventory = nullptr;
    CountingView* shop = nullptr;
    CountingView* iap = nullptr;
    game::DialogBoxView* box = nullptr;
    game::WorldMovement* movement = nullptr;
    // Stays visible under the inventory; the other hides under every view.
    engine::GameObject* hudTop = nullptr;
    engine::GameObject* hudBottom = nullptr;
};

class ViewsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Install();
        platform::Translations::ResetSharedForTests();
        game::ResetProcessStateForTests();
    }
    void TearDown() override {
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    static std::string T(std::string_view key) {
        return game::LocalizationManager::Instance().GetTranslation(key);
    }

    // Built as a scene is: every Awake after the whole tree exists.
    static SceneViews BuildScene(bool worldScene = true) {
        SceneViews s;
        engine::ConstructionScope scope;
        s.canvas = game::UiStyle::CreateViewCanvas();
        s.manager = s.canvas->gameObject().AddComponent<game::ViewManagerWorld>();
        engine::GameObject& root = s.canvas->gameObject();
        s.inventory =
            game::UiStyle::CreateView<CountingView>(root, "InventoryView", game::ViewType::Inventory);
        s.shop = game::UiStyle::CreateView<CountingView>(root, "ShopView", game::ViewType::Shop);
        s.iap = game::UiStyle::CreateView<CountingView>(root, "IAPView", game::ViewType::IAP);
        s.box = game::DialogBoxView::Create(root);
        if (worldScene) {
            s.movement = engine::GameObject::Create("WorldMovement")->AddComponent<game::WorldMovement>();
            s.hudTop = engine::GameObject::Create("HudTop");
            s.hudBottom = engine::GameObject::Create("HudBottom");
            s.movement->RegisterHudObject(*s.hudTop, {game::ViewType::Inventory});
            s.movement->RegisterHudObject(*s.hudBottom);
        }
        return s;
    }

    static void Click(const engine::Component& target) { engine::UiTestDriver::Click(target); }
};

}  // namespace viewstest
