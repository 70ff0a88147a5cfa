#pragma once
// What the benchmarks of the item screens start from: the manual clock, a clean engine with its
// event system and focus ring, a data folder of their own, the services connected as the start-up
// connects them, the packaged tables and item catalogues, and a new hero; then the hero's items.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/startup/ProcessState.h"
#include "game/startup/StartupGame.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/ItemWorld.h"

namespace bench {

inline void PrepareGearProcess(const std::string& folder) {
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    engine::EventSystem::Install();
    engine::FocusRing::Install();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(data);
    platform::DataFolder::SetForTests(data);
    game::ResetProcessStateForTests();
    game::StartupGame::ConnectServices();
    testsupport::LoadItemWorld();
    game::Party::Instance().Init();
}

// `count` owned items of the five kinds every tier sells, levels 1 to 7, the three rarities in turn.
inline std::vector<game::ItemPtr> OwnItems(int count) {
    game::CharacterEquipment& equipment = game::Party::Instance().GetHeroCharacter().equipment;
    const game::ItemCategory kinds[] = {game::ItemCategory::Chest, game::ItemCategory::Weapon, game::ItemCategory::Boots,
                                        game::ItemCategory::Gloves, game::ItemCategory::Legs};
    const game::ItemRarity rarities[] = {game::ItemRarity::Common, game::ItemRarity::Rare, game::ItemRarity::Epic};
    std::vector<game::ItemPtr> items;
    for (int i = 0; i < count; ++i) {
        game::ItemPtr item = game::ItemsFactory::CreateNewItem(1 + i % 7, kinds[i % 5], rarities[i % 3], 0, 0);
        equipment.AddItem(item);
        items.push_back(item);
    }
    return items;
}

}  // namespace bench
