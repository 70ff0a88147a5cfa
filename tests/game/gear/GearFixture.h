#pragma once
// A clean engine with the UI event system, English texts, the packaged balancing tables and item
// catalogues, a fresh hero, and a view canvas holding the set view, the stand-alone item view and
// a stand-in inventory that records what the item panels hand it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiTestDriver.h"
#include "game/common/LocalizationManager.h"
#include "game/gear/GearAssets.h"
#include "game/gear/InventoryItemActions.h"
#include "game/gear/SetBonusView.h"
#include "game/gear/ViewItemUI.h"
#include "game/gear/ViewItemView.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/startup/ProcessState.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ItemWorld.h"
#include "tests/support/OwnedItems.h"

namespace geartest {

using testsupport::Owned;
using testsupport::Worn;

// The inventory as the item panels see it: it records each press and holds the panel the
// equipment slots show their item in.
class FakeInventory : public game::View, public game::InventoryItemActions {
public:
    std::vector<std::pair<std::string, game::ItemPtr>> calls;
    game::ViewItemUI* clicked = nullptr;

    void OnClickEquipButton(const game::ItemPtr& item) override { calls.emplace_back("equip", item); }
    void OnClickLeftEquipButton(const game::ItemPtr& item) override { calls.emplace_back("left", item); }
    void OnClickRightEquipButton(const game::ItemPtr& item) override { calls.emplace_back("right", item); }
    void OnClickDeEquipButton(const game::ItemPtr& item) override { calls.emplace_back("unequip", item); }
    game::ViewItemUI* ClickedItemUI() override { return clicked; }
};

class GearTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Install();
        engine::FocusRing::Install();
        platform::Translations::ResetSharedForTests();
        game::ResetProcessStateForTests();
        LoadTables();
        game::Party::Instance().Init();
        BuildViews();
    }
    void TearDown() override {
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    static void LoadTables() { ASSERT_TRUE(testsupport::LoadItemWorld()); }

    // As a scene is built: every Awake once the whole tree exists.
    void BuildViews() {
        engine::ConstructionScope scope;
        game::GearAssets::Register();
        canvas = game::UiStyle::CreateViewCanvas();
        manager = canvas->gameObject().AddComponent<game::ViewManagerWorld>();
        engine::GameObject& root = canvas->gameObject();
        inventory = game::UiStyle::CreateView<FakeInventory>(root, "InventoryView", game::ViewType::Inventory);
        setView = game::SetBonusView::Create(root);
        itemView = game::ViewItemView::Create(root);
        inventory->clicked = game::ViewItemUI::Create(inventory->gameObject(), "ClickedItemUI", {-200.0f, 0.0f}, {});
    }

    static std::string T(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }
    static game::Character& Hero() { return game::Party::Instance().GetHeroCharacter(); }
    static game::CharacterEquipment& Equipment() { return Hero().equipment; }

    // The normal set piece of the set and category.
    static game::ItemPtr SetPiece(game::SetType set, game::ItemCategory category) {
        for (const game::ItemPtr& piece : game::SetItemsFactory::GetNormalSetItems())
            if (piece->SetType == set && piece->ItemCategory == category) return piece;
        ADD_FAILURE() << "no set piece";
        return nullptr;
    }

    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->gameObject().activeInHierarchy();
    }
    static void Layout() { engine::Canvas::ForceUpdateCanvases(); }

    engine::Canvas* canvas = nullptr;
    game::ViewManagerWorld* manager = nullptr;
    FakeInventory* inventory = nullptr;
    game::SetBonusView* setView = nullptr;
    game::ViewItemView* itemView = nullptr;
};

}  // namespace geartest
