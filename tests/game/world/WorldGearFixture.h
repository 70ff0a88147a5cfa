#pragma once
// A hub scene of the gear screens, built as the start-up builds it: the scene's sound effects,
// templates and looks, and under its view manager the inventory, the skill tree (the packaged one,
// or a small tree of the test's own), the set view and the item view; on the packaged tables and
// item catalogues, a fresh hero, the silent audio backend and a temporary data folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiTestDriver.h"
#include "game/audio/AudioManager.h"
#include "game/common/GlobalShaders.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PrefabManager.h"
#include "game/gear/GearAssets.h"
#include "game/gear/SetBonusView.h"
#include "game/gear/UIItem.h"
#include "game/gear/ViewItemUI.h"
#include "game/gear/ViewItemView.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/startup/ProcessState.h"
#include "game/startup/Scenes.h"
#include "game/startup/StartupGame.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/InventoryView.h"
#include "game/world/LevelUpUnlocksPartialView.h"
#include "game/world/SkillTreeData.h"
#include "game/world/SkillTreeView.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ItemWorld.h"
#include "tests/support/OwnedItems.h"
#include "tests/support/TestSupport.h"

namespace worldtest {

using testsupport::Owned;
using testsupport::Worn;

inline std::string SoundAsset(game::AudioClipID id) {
    return game::AudioManager::ClipAssetName(id);
}

class WorldGearTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseNullBackend();
        engine::Audio::Null().Reset();
        engine::EventSystem::Install();
        engine::FocusRing::Install();
        platform::DataFolder::SetForTests(dir_.Path());
        platform::Preferences::ResetSharedForTests();
        platform::Translations::ResetSharedForTests();
        game::ResetProcessStateForTests();
        game::StartupGame::ConnectServices();
        ASSERT_TRUE(testsupport::LoadItemWorld());
        game::Party::Instance().Init();
    }
    void TearDown() override {
        game::SaveHandler::Instance().WaitForWrites();
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    // The scene's parts as the start-up builds them; `tree` in place of the packaged skill tree.
    void BuildScene(const std::optional<game::SkillTreeData>& tree = std::nullopt) {
        engine::ConstructionScope scope;
        engine::GameObject& views = game::Scenes::AddWorldAndFightSingletons();
        game::Scenes::AddGearViews(views, tree ? &*tree : nullptr);
        canvas = views.GetComponent<engine::Canvas>();
        manager = views.GetComponent<game::ViewManagerWorld>();
        inventory = views.GetComponentInChildren<game::InventoryView>(true);
        skillTree = views.GetComponentInChildren<game::SkillTreeView>(true);
        setView = views.GetComponentInChildren<game::SetBonusView>(true);
        itemView = views.GetComponentInChildren<game::ViewItemView>(true);
    }

    void OpenInventory() {
        manager->OpenView(game::ViewType::Inventory);
        Layout();
    }

    static std::string T(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }
    static game::Party& Profile() { return game::Party::Instance(); }
    static game::Character& Hero() { return Profile().GetHeroCharacter(); }
    static game::CharacterEquipment& Equipment() { return Hero().equipment; }
    static void Layout() { engine::Canvas::ForceUpdateCanvases(); }
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->gameObject().activeInHierarchy();
    }
    static std::string Text(const engine::Label* label) { return label ? label->text() : std::string(); }

    // The hero at the level, with the experience the curve asks for it.
    static void SetLevel(int level) {
        Hero().ResetLevel();
        if (level > 1) Hero().AddXP(game::GameBalancer::GetNextLevelXPRequirement(level - 1), false);
    }

    // Saves written so far, once the storage worker is done.
    static int Saves() {
        game::SaveHandler::Instance().WaitForWrites();
        return game::SaveHandler::SaveCount;
    }
    static int Played(game::AudioClipID clip) { return engine::Audio::Null().CountPlayed(SoundAsset(clip)); }

    testsupport::TempDir dir_;
    engine::Canvas* canvas = nullptr;
    game::ViewManagerWorld* manager = nullptr;
    game::InventoryView* inventory = nullptr;
    game::SkillTreeView* skillTree = nullptr;
    game::SetBonusView* setView = nullptr;
    game::ViewItemView* itemView = nullptr;
};

}  // namespace worldtest
