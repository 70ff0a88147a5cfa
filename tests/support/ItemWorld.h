#pragma once
// The packaged tables the item screens read (levels, the experience curve, item names and values,
// the unlock catalogue) and the item catalogues built from them, in the start-up's order; and new
// items for the hero. Without the test framework, so the benchmarks use it too.
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/Party.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"

namespace testsupport {

// False when a table is missing.
inline bool LoadItemWorld() {
    bool all = true;
    auto load = [&all](const char* name, auto apply) {
        if (auto rows = game::CSVReader::Read(name)) {
            apply(*rows);
        } else {
            all = false;
        }
    };
    game::GraphicalItemsFactory::Init();
    load("itemnames", [](const game::BalancingTable& rows) { game::ItemsNameFactory::Init(rows); });
    load("itemsdata", [](const game::BalancingTable& rows) { game::ItemsFactory::LoadBalancing(rows); });
    load("levelupdata", [](const game::BalancingTable& rows) { game::CharacterLevelUpManager::Init(rows); });
    load("miscdata", [](const game::BalancingTable& rows) { game::GameBalancer::LoadBalancing(rows); });
    load("leveldata", [](const game::BalancingTable& rows) { game::GameBalancer::LoadLevelData(rows); });
    game::SetItemsFactory::CreateSetItems();
    game::CapeFactory::CreateCapeItems();
    return all;
}

// A new item the hero owns.
inline game::ItemPtr OwnNewItem(game::ItemCategory category, game::ItemRarity rarity = game::ItemRarity::Common,
                                int level = 2) {
    game::ItemPtr item = game::ItemsFactory::CreateNewItem(level, category, rarity, 0, 0);
    game::Party::Instance().GetHeroCharacter().equipment.AddItem(item);
    return item;
}

// A new item the hero owns and wears in the slot; null when the slot refuses it.
inline game::ItemPtr WearNewItem(game::ItemCategory category, game::ItemSlot slot,
                                 game::ItemRarity rarity = game::ItemRarity::Common) {
    game::ItemPtr item = OwnNewItem(category, rarity);
    return game::Party::Instance().GetHeroCharacter().equipment.EquipItem(item, slot) ? item : nullptr;
}

}  // namespace testsupport
