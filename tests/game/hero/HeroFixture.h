#pragma once
// A fresh profile and item world per test: empty seed and name registries, the item table of the
// fixture below (so tuning the packaged table does not move pinned values), the packaged names,
// and the look, set and cape catalogues built once more.
#include <gtest/gtest.h>

#include "game/startup/ProcessState.h"

#include <string_view>

#include "game/common/CSVReader.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Character.h"
#include "tests/support/FakeStartupServices.h"
#include "game/hero/Party.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "tests/support/EngineFixture.h"

namespace herotest {

// Item levels 0 to 10.
inline constexpr std::string_view kItemsData =
    "MinArmor,MaxArmor,NumberOfItemBonusSpread,MinDamage,MaxDamage,BaseCost\n"
    "1,1,\"0\",\"1\",\"2\",10\n"
    "1,2,\"0,0,1\",\"1,1,2\",\"2,3,3\",25\n"
    "2,3,\"0,1,1\",\"1,2,2\",\"3,3,4\",45\n"
    "2,4,\"0,1,1,2\",\"2,2,3\",\"4,5,5\",70\n"
    "3,5,\"1,1,2\",\"2,3,3\",\"5,6,6\",110\n"
    "4,6,\"1,2,2\",\"3,3,4\",\"6,7,7\",160\n"
    "5,8,\"1,2,2,3\",\"3,4,4\",\"7,8,9\",230\n"
    "6,9,\"2,2,3\",\"4,5,5\",\"9,10,11\",320\n"
    "7,11,\"2,3,3\",\"5,6,6\",\"11,12,13\",430\n"
    "8,12,\"2,3,4\",\"6,7,7\",\"13,14,15\",560\n"
    "10,14,\"3,3,4\",\"7,8,9\",\"15,16,18\",720\n";

class HeroTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetItemWorld();
        if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
        game::ItemsFactory::LoadBalancing(game::CSVReader::ReadFromString(kItemsData));
        if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
        BuildCatalogues();
        game::Party::Instance().Init();
    }
    void TearDown() override {
        ResetItemWorld();
        EngineTest::TearDown();
    }

    static void ResetItemWorld() { game::ResetProcessStateForTests(); }
    static void BuildCatalogues() {
        game::GraphicalItemsFactory::Init();
        game::SetItemsFactory::CreateSetItems();
        game::CapeFactory::CreateCapeItems();
    }

    static game::Character& Hero() { return game::Party::Instance().GetHeroCharacter(); }
    static game::CharacterEquipment& Equipment() { return Hero().equipment; }
};

}  // namespace herotest
