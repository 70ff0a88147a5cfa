/*
 * Gives each test an empty shop and black market, then short ways to open the shop, set the hero's
 * progress and press widgets. BuildShop has to come before OpenShop, because it makes the scene
 * and finds the shop view. Every click lays the scene out again, so positions read afterwards are
 * current.
 */
#pragma once
// The gear screens' scene as the start-up builds it, with the shop view under its view manager,
// and what the shop's tests ask of it: the message box, tiers reached by finished fights, unlocks.
#include <string>

#include "engine/ui/UiTestDriver.h"
#include "game/balancing/LocationID.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/common/TextExtensions.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/Shop.h"
#include "game/meta/ShopView.h"
#include "game/views/DialogBoxView.h"
#include "tests/game/world/WorldGearFixture.h"

namespace metatest {

using testsupport::Owned;
using testsupport::Worn;

class ShopTest : public worldtest::WorldGearTest {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so both stores are reset while the base's
        // state exists.
        WorldGearTest::SetUp();
        game::Shop::Instance().ResetForTests();
        game::BlackMarketManager::Instance().ResetForTests();
    }
    void TearDown() override {
        // Instance() hands out shared objects that outlive the fixture, so stock left here would
        // reach the next test.
        game::Shop::Instance().ResetForTests();
        game::BlackMarketManager::Instance().ResetForTests();
        WorldGearTest::TearDown();
    }

    void BuildShop() {
        BuildScene();
        shop = manager->GetView<game::ShopView>(game::ViewType::Shop);
        ASSERT_NE(shop, nullptr);
    }
    void OpenShop() {
        manager->OpenView(game::ViewType::Shop);
        Layout();
    }
    static void Finish(int location) { Hero().AddFisihedMission(static_cast<game::LocationID>(location)); }
    static void Unlock(std::initializer_list<game::LevelUnlockID> ids) {
        for (game::LevelUnlockID id : ids) Profile().UnlockTreeSkill(id);
    }
    // Null also when no scene was built or the box is closed, so tests compare with null to prove
    // that nothing was asked.
    game::DialogBoxView* Box() const {
        auto* box = manager ? manager->GetView<game::DialogBoxView>(game::ViewType::DialogBox) : nullptr;
        return box && box->IsShowing ? box : nullptr;
    }
    std::string BoxText() const { return Box() ? Text(Box()->mainText) : std::string(); }
    static void Click(const engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        engine::UiTestDriver::Click(*widget);
        Layout();
    }
    static void Click(const engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::UiTestDriver::Click(*object);
        Layout();
    }

    game::ShopView* shop = nullptr;
};

}  // namespace metatest
