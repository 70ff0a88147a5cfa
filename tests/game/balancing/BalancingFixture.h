#pragma once
// A fresh profile, unlock tree and item world per test, with the packaged level tables loaded, with helpers
// to buy unlocks, win fights, enter a fight and make the shared generator draw a wanted number.
#include <gtest/gtest.h>

#include "game/startup/ProcessState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/fight/FightController.h"
#include "game/common/CSVReader.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/balancing/LocationID.h"
#include "game/hero/Character.h"
#include "game/hero/HeroRules.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/Level.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "tests/support/EngineFixture.h"

namespace balancingtest {

using game::LevelType;
using game::LevelUnlockID;
using game::LocationID;

constexpr LocationID Loc(int id) {
    return static_cast<LocationID>(id);
}

class BalancingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        if (auto items = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*items);
        if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
        game::GraphicalItemsFactory::Init();
        game::SetItemsFactory::CreateSetItems();
        game::CapeFactory::CreateCapeItems();
        game::Party::Instance().Init();
        // The packaged level table and curve, as the start-up loads them.
        if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
        if (auto curve = game::CSVReader::Read("miscdata")) game::GameBalancer::LoadBalancing(*curve);
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }

    static void Reset() {
        game::ResetProcessStateForTests();
        game::HeroRules::SetLevelCurveForTests({});
    }

    static game::Party& Profile() { return game::Party::Instance(); }
    static game::Character& Hero() { return game::Party::Instance().GetHeroCharacter(); }

    // An entry of the unlock tree with the value, bought.
    static void Buy(LevelUnlockID id, float value = 1.0f) {
        game::CharacterLevelUpManager::AddLevelUnlock({id, 1, value, 0});
        Profile().UnlockTreeSkill(id);
    }
    static void Win(int location) { Hero().AddFisihedMission(Loc(location)); }

    // A running fight on the level: a fight controller whose active level it is.
    static game::Level* EnterFight(LocationID id, LevelType type) {
        auto* level = engine::GameObject::Create("Level")->AddComponent<game::Level>();
        level->locationdID = id;
        level->levelType = type;
        auto* controller =
            engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        controller->ActiveLevel = level;
        return level;
    }

    // A worn item of the category whose one bonus has the level (the bonus table's row).
    static void Wear(game::ItemCategory category, game::ItemSlot slot, game::ItemBonusType bonus, int level) {
        static int nextSeed = 990000000;
        auto item = std::make_shared<game::Item>(++nextSeed);
        item->ItemCategory = category;
        item->ItemLevel = level;
        item->itemBonuses.push_back(game::ItemBonus::Create(bonus, *item));
        Hero().equipment.AddItem(item);
        Hero().equipment.EquipItem(item, slot);
    }

    // The first seed after which the generator passes the test, found by trying seeds in order;
    // the shared generator is left seeded with it. The test sees a copy, so it may draw freely.
    static int32_t SeedSharedWhere(const std::function<bool(engine::Random&)>& test) {
        for (int32_t seed = 1; seed < 1000000; ++seed) {
            engine::Random probe(seed);
            if (test(probe)) {
                engine::Random::Shared().InitState(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed passes the test";
        return 0;
    }
    // Seeds the shared generator so that the next draw from [min, max] (both included) gives
    // `wanted`.
    static int32_t SeedNextDraw(int32_t min, int32_t max, int32_t wanted) {
        return SeedSharedWhere([=](engine::Random& r) { return r.Range(min, max + 1) == wanted; });
    }
};

}  // namespace balancingtest
