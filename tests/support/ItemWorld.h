#pragma once
// The packaged tables the item screens read (levels, the experience curve, item names and values,
// the unlock catalogue) and the item catalogues built from them, in the start-up's order.
#include <gtest/gtest.h>

#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/hero/CharacterLevelUpManager.h"

namespace testsupport {

inline void LoadItemWorld() {
    auto load = [](const char* name, auto apply) {
        auto rows = game::CSVReader::Read(name);
        ASSERT_TRUE(rows.has_value()) << name;
        apply(*rows);
    };
    game::GraphicalItemsFactory::Init();
    load("itemnames", [](const game::BalancingTable& rows) { game::ItemsNameFactory::Init(rows); });
    load("itemsdata", [](const game::BalancingTable& rows) { game::ItemsFactory::LoadBalancing(rows); });
    load("levelupdata", [](const game::BalancingTable& rows) { game::CharacterLevelUpManager::Init(rows); });
    load("miscdata", [](const game::BalancingTable& rows) { game::GameBalancer::LoadBalancing(rows); });
    load("leveldata", [](const game::BalancingTable& rows) { game::GameBalancer::LoadLevelData(rows); });
    game::SetItemsFactory::CreateSetItems();
    game::CapeFactory::CreateCapeItems();
}

}  // namespace testsupport
