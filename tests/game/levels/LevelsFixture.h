/*
 * Gives the level tests a known starting point and a few helpers for building their input. Before
 * a test the process state is reset, then level data, enemy table, config defaults and party are
 * filled in; afterwards it is reset again, so nothing leaks into the next test. A derived fixture
 * that overrides SetUp or TearDown has to call the ones here. The helpers fix the random sequence,
 * build an enemy group from plain values and reduce generated rows to their kinds for comparison.
 */
#pragma once
// A fresh process state per test with the fixture's own enemy table (so tuning the packaged one
// moves no pinned value), the packaged level data and the built-in PvP boosts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Party.h"
#include "game/levels/EnemyFactory.h"
#include "game/battle/EnemyGroup.h"
#include "game/startup/ProcessState.h"
#include "tests/support/EngineFixture.h"

namespace levelstest {

// Levels 1 to 3; two pure casters; one ranged kind; one boss.
inline constexpr std::string_view kEnemyData =
    "Level,PrefabName,HP,MinDamage,MaxDamage,StartAttackRate,MinContinuesAttackRate,MaxContinuesAttackRate,"
    "IsRanged,IsBoss,EnemyType,ArrowsPerAttack,CastValue,IsPureCaster,IsArmorPiercer,UsePrepareAnimaton,"
    "DisablePVP,GettingHitSoundType,ShouldEmote\n"
    "1,StandardSoldier1,15,2,4,1.5,1.6,2.8,False,False,Standard,0,0,False,False,False,False,Male,True\n"
    "2,StandardSoldier2,20,3,5,1.5,1.6,2.8,False,False,Standard,0,0,False,False,True,False,Male,True\n"
    "1,Archer1,8,1,3,1.8,2.4,3.2,True,False,Standard,2,0,False,False,False,False,Male,True\n"
    "1,HealerZombie1,10,1,1,2.0,2.6,3.4,False,False,Zombie,0,3,True,False,False,False,Zombie,False\n"
    "1,SkeletonWitch1,10,1,1,2.0,3.0,3.8,False,False,Ruins,0,2,True,False,False,False,Female,False\n"
    "3,Boss1,60,4,6,2.2,2.2,3.0,False,True,Standard,0,5,False,True,True,True,Male,True\n"
    "6,Giant1,60,6,9,2.6,2.8,3.6,False,False,Giant,0,0,False,False,True,False,Giant,False\n"
    "10,Giant2,90,8,12,2.6,2.8,3.6,False,False,Giant,0,0,False,False,True,False,Giant,False\n";

class LevelsTest : public testsupport::EngineTest {
protected:
    // The engine comes up first, and the reset stands before the loads so that they fill a fresh
    // state.
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetProcessStateForTests();
        // If the level data can't be read, this step is skipped without failing, and the trouble
        // shows only in tests that rely on it.
        if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
        game::EnemyFactory::CreateEnemies(game::CSVReader::ReadFromString(kEnemyData));
        game::RemoteConfigValues::Instance().SetupDefaultValues();
        game::Party::Instance().Init();
    }
    // Runs in the reverse order of SetUp: the game state is reset while the engine fixture is
    // still up.
    void TearDown() override {
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    // Restarts the shared generator, so the same seed gives the same draws; tests loop over seeds
    // to cover many outcomes repeatably.
    static void Seed(int32_t seed) { engine::Random::Shared().InitState(seed); }

    // slots and budget become EligibleGroupLenghtMax and MaxTotalLevel. The group is a component
    // on its own new GameObject, so the caller gets a reference and must not delete it.
    static game::EnemyGroup& MakeGroup(int slots, int budget, std::vector<game::EnemyPrefab> pool,
                                       std::vector<game::EnemyPrefab> guaranteed = {},
                                       std::vector<game::EnemyPrefab> forced = {}) {
        auto* group = engine::GameObject::Create("Group")->AddComponent<game::EnemyGroup>();
        group->EligibleGroupLenghtMax = slots;
        group->MaxTotalLevel = budget;
        group->forcedPool = std::move(pool);
        group->guranteeEnemyFromPool = std::move(guaranteed);
        group->forcedEnemies = std::move(forced);
        return *group;
    }

    // Keeps order and duplicates, so the result can be compared directly with an expected list.
    static std::vector<game::EnemyPrefab> Kinds(const std::vector<game::EnemyBuilder>& rows) {
        std::vector<game::EnemyPrefab> kinds;
        for (const auto& row : rows) kinds.push_back(row.PrefabName);
        return kinds;
    }
};

}  // namespace levelstest
