// Which enemies a group gets: pool draws within the budget, the pure-caster rules, the guaranteed
// kind, forced lists, and the stats each spawned enemy takes from its row and its level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/levels/LevelBuilder.h"
#include "game/common/SceneHandOver.h"
#include "tests/game/levels/LevelsFixture.h"

namespace game {
namespace {

using levelstest::LevelsTest;
using K = EnemyPrefab;

// These tests call LevelBuilder directly on hand-made groups, without running a scene. GetEnemies
// turns a group into rows, which are judged by kind, level sum and number of pure casters;
// GetEnemyStats turns one row and a location into the values an enemy fights with. Rules that must
// hold for whatever is drawn are tried over hundreds of seeds, while groups with a single possible
// outcome are compared exactly. Captured log messages tell a slot left empty on purpose from a
// real failure.
class EnemyDrawsTest : public LevelsTest {};

int CasterCount(const std::vector<EnemyBuilder>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const EnemyBuilder& r) { return r.IsPureCaster; }));
}

// The budget is spent in levels, so this sum is what gets compared with it.
int LevelSum(const std::vector<EnemyBuilder>& rows) {
    int sum = 0;
    for (const auto& row : rows) sum += row.Level;
    return sum;
}

TEST_F(EnemyDrawsTest, PoolDrawsKeepTheBudgetAndTheCasterRules) {
    // The arguments are the slot count, the budget and the pool; further lists hold the guaranteed
    // kinds and the forced ones. Here that means at most 5 enemies whose levels add up to at most
    // 6.
    EnemyGroup& group = MakeGroup(5, 6, {K::StandardSoldier1, K::StandardSoldier2, K::HealerZombie1, K::SkeletonWitch1});
    for (int seed = 1; seed <= 300; ++seed) {
        // Seeding before each draw lets a failure be repeated from the seed printed with it.
        Seed(seed);
        const auto rows = LevelBuilder::GetEnemies(group).enemyBuilder;
        // Has to stop the test, because front() below may not be called on an empty list.
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(LevelSum(rows), 6) << "seed " << seed;
        EXPECT_FALSE(rows.front().IsPureCaster) << "seed " << seed;
        EXPECT_LE(CasterCount(rows), 2) << "seed " << seed;
        EXPECT_LE(rows.size(), 5u);
    }
}

TEST_F(EnemyDrawsTest, SlotsAreDrawnIndependentlyFromADeduplicatedPool) {
    // One candidate fills all three slots, so a kind that has been drawn stays available for the
    // next slot.
    EnemyGroup& group = MakeGroup(3, 10, {K::StandardSoldier1, K::StandardSoldier1});
    const auto rows = LevelBuilder::GetEnemies(group).enemyBuilder;
    EXPECT_EQ(Kinds(rows), (std::vector<K>{K::StandardSoldier1, K::StandardSoldier1, K::StandardSoldier1}));
}

TEST_F(EnemyDrawsTest, ASlotWithoutCandidatesStaysEmpty) {
    engine::LogCapture log;
    // Only casters: slot 0 has nobody and says so; later slots may hold casters.
    EnemyGroup& casters = MakeGroup(2, 10, {K::HealerZombie1});
    // Two slots give one row: the healer comes from slot 1, and the empty slot 0 leaves no gap in
    // the list.
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(casters).enemyBuilder), (std::vector<K>{K::HealerZombie1}));
    EXPECT_EQ(log.Count("Could not find eligible enemy", engine::LogLevel::Error), 1);
    // Over budget: the slot stays empty without a message.
    log.Clear();
    // A budget of 2 pays for one StandardSoldier2 and leaves too little for another, so two of the
    // three slots stay empty.
    EnemyGroup& poor = MakeGroup(3, 2, {K::StandardSoldier2});
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(poor).enemyBuilder), (std::vector<K>{K::StandardSoldier2}));
    EXPECT_EQ(log.Count("Could not find eligible enemy"), 0);
}

TEST_F(EnemyDrawsTest, TheGuaranteedKindIsAlwaysPlacedAndIgnoresTheBudget) {
    // Three soldiers already use up the budget of 3. The boss still gets in by taking the place of
    // one of them, so the group keeps its size of three.
    EnemyGroup& group = MakeGroup(3, 3, {K::StandardSoldier1}, {K::Boss1, K::Archer1});
    for (int seed = 1; seed <= 100; ++seed) {
        Seed(seed);
        const auto kinds = Kinds(LevelBuilder::GetEnemies(group).enemyBuilder);
        ASSERT_EQ(kinds.size(), 3u);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), K::Boss1), 1) << "seed " << seed;
    }
    // A kind already drawn is not placed again; a first entry None guarantees nothing.
    EnemyGroup& present = MakeGroup(2, 2, {K::StandardSoldier1}, {K::StandardSoldier1});
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(present).enemyBuilder),
              (std::vector<K>{K::StandardSoldier1, K::StandardSoldier1}));
    // The Boss1 behind None is not used as a substitute, so the soldier drawn from the pool
    // remains.
    EnemyGroup& none = MakeGroup(1, 1, {K::StandardSoldier1}, {K::None, K::Boss1});
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(none).enemyBuilder), (std::vector<K>{K::StandardSoldier1}));
}

TEST_F(EnemyDrawsTest, AGuaranteedCasterNeverOpensTheGroupNorMakesAThird) {
    // Four cheap slots with two casters in the pool: most draws already hold two casters, and the
    // guaranteed third kind of caster must not add one more.
    EnemyGroup& group = MakeGroup(4, 10, {K::StandardSoldier1, K::HealerZombie1, K::SkeletonWitch1}, {K::SkeletonWitch1});
    // The witch is missing from this pool and can come only from the guarantee. When the draw
    // already holds two healers, she has to replace one of them: replacing a soldier would make
    // three casters.
    EnemyGroup& other = MakeGroup(4, 10, {K::StandardSoldier1, K::HealerZombie1}, {K::SkeletonWitch1});
    for (int seed = 1; seed <= 300; ++seed) {
        for (EnemyGroup* g : {&group, &other}) {
            Seed(seed);
            const auto rows = LevelBuilder::GetEnemies(*g).enemyBuilder;
            const auto kinds = Kinds(rows);
            // Still four rows, since a guaranteed kind replaces a drawn one and is not added to
            // the group.
            ASSERT_EQ(rows.size(), 4u);
            EXPECT_FALSE(rows.front().IsPureCaster) << "seed " << seed;
            EXPECT_LE(CasterCount(rows), 2) << "seed " << seed;
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), K::SkeletonWitch1), kinds.end()) << "seed " << seed;
        }
    }
}

TEST_F(EnemyDrawsTest, AGuaranteedKindWithoutRoomFailsLoudlyAndKeepsTheDraw) {
    // The pool and the budget are the same in each case; `expected` is the plain draw, which must
    // survive the failed insertion.
    struct Case {
        const char* name;
        int slots;
        K guaranteed;
        std::vector<K> expected;
    };
    const std::vector<Case> cases = {
        // A one-slot group has no index but 0, where a caster may not go.
        {"one slot, caster", 1, K::HealerZombie1, {K::StandardSoldier1}},
        {"no slots", 0, K::Boss1, {}},
        {"no table row", 1, K::GiantBoss, {K::StandardSoldier1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EnemyGroup& group = MakeGroup(c.slots, 5, {K::StandardSoldier1}, {c.guaranteed});
        EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(group).enemyBuilder), c.expected);
        // The text is matched exactly as it is logged, spelling included, so the message and this
        // check have to change together.
        EXPECT_EQ(log.Count("Failed to insert guranteedEnemy: ", engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count("in enemygroup: Group error: "), 1);
    }
    // A one-slot group with a guaranteed melee kind simply swaps it in.
    EnemyGroup& melee = MakeGroup(1, 5, {K::StandardSoldier1}, {K::Boss1});
    // The caster rule alone kept slot 0 closed above; a kind that is not a pure caster may take
    // it.
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(melee).enemyBuilder), (std::vector<K>{K::Boss1}));
}

TEST_F(EnemyDrawsTest, ForcedListsAreExactWithRandomStandIns) {
    engine::LogCapture log;
    // Four entries give three rows: Boss1 and Giant2 as listed, Archer1 from the pool in place of
    // None, and nothing for GiantBoss except the one logged error.
    EnemyGroup& group = MakeGroup(0, 0, {K::Archer1}, {K::Boss1}, {K::Boss1, K::None, K::GiantBoss, K::Giant2});
    // The budget, slot count and guaranteed kind play no part; a kind without a row is skipped.
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(group).enemyBuilder), (std::vector<K>{K::Boss1, K::Archer1, K::Giant2}));
    EXPECT_EQ(log.Count("Could not find forced error enemy prefab", engine::LogLevel::Error), 1);
    // An empty pool stands in the kind numbered 0.
    EnemyGroup& empty = MakeGroup(0, 0, {}, {}, {K::None});
    EXPECT_EQ(Kinds(LevelBuilder::GetEnemies(empty).enemyBuilder), (std::vector<K>{K::StandardSoldier1}));
}

TEST_F(EnemyDrawsTest, StatsFollowTheLevelKind) {
    // The base row from which the expected values below are raised or left alone.
    const EnemyBuilder soldier = *EnemyFactory::GetEnemyOfPrefabType(K::StandardSoldier1);  // 15 HP, 2-4
    struct Case {
        const char* name;
        int location;
        bool ranged;
        int hp, minDamage, maxDamage;
    };
    // The two last-league rows differ only in the ranged flag: health is 25 in both, but damage is
    // 10 to 19 for melee against 6 to 11 for ranged. The obsidian level and its hard copy must
    // give the same values.
    const std::vector<Case> cases = {
        {"story", 1005, false, 15, 2, 4},
        {"obsidian", 5001, false, 16, 2, 5},
        {"obsidian hard copy", 6001, false, 16, 2, 5},
        {"first league", 3000, false, 15, 3, 5},
        {"last league, melee", 3007, false, 25, 10, 19},
        {"last league, ranged", 3007, true, 25, 6, 11},
        {"treasure", 2000, false, 15, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stats = LevelBuilder::GetEnemyStats(soldier, static_cast<LocationID>(c.location), c.ranged);
        EXPECT_EQ(stats.MaxHP, c.hp);
        EXPECT_EQ(stats.MinDamage, c.minDamage);
        EXPECT_EQ(stats.MaxDamage, c.maxDamage);
    }
    const auto stats = LevelBuilder::GetEnemyStats(soldier, LocationID::Fight_2_2, false);
    EXPECT_FLOAT_EQ(stats.StartAttackRate, 1.5f);
    EXPECT_FLOAT_EQ(stats.ContinuesAttackRateMin, 1.6f);
    EXPECT_FLOAT_EQ(stats.ContinuesAttackRateMax, 2.8f);
    EXPECT_EQ(stats.gettingHitSoundType, GettingHitSoundType::Male);
    EXPECT_EQ(stats.prefabName, K::StandardSoldier1);
    EXPECT_TRUE(stats.ShouldEmote);
}

TEST_F(EnemyDrawsTest, LeagueRacesShowLowerLevelsAndHardModeDoublesCasts) {
    // Works on a copy, so changing its level below leaves the enemy table untouched.
    EnemyBuilder row = *EnemyFactory::GetEnemyOfPrefabType(K::Boss1);
    // Pairs of table level and shown level. Up to 5 nothing changes; above that the pairs fit four
    // fifths of the level, rounded down but not below 5. So 7 gives 5.6 and shows 5, 6 gives 4.8
    // and is held at 5, and 15 shows 12.
    const std::vector<std::pair<int, int>> levels = {{1, 1}, {4, 4}, {5, 5}, {6, 5}, {7, 5}, {8, 6}, {10, 8}, {15, 12}};
    for (auto [table, shown] : levels) {
        row.Level = table;
        // The handed-over level is switched together with the location argument, so both name a
        // league level here and a story level two lines further down.
        SceneHandOver::Level = 3003;
        EXPECT_EQ(LevelBuilder::GetEnemyStats(row, LocationID::PvPLevel4, false).Level, shown) << table;
        SceneHandOver::Level = 1003;
        EXPECT_EQ(LevelBuilder::GetEnemyStats(row, LocationID::Fight_1_3, false).Level, table) << table;
    }
    EXPECT_EQ(LevelBuilder::GetEnemyStats(row, LocationID::Fight4Hard1, false).CastValue, 5);
    // Comes after the first reading of 5, as hard mode stays on for the rest of the test. The
    // row's 5 casts become 10, and the league check at the end runs under the same setting, so
    // only its location can bring the value back to 5.
    Party::Instance().LoadCurrentHardMode(1);
    EXPECT_EQ(LevelBuilder::GetEnemyStats(row, LocationID::Fight4Hard1, false).CastValue, 10);
    // The league levels take no hard mode.
    EXPECT_EQ(LevelBuilder::GetEnemyStats(row, LocationID::PvPLevel1, false).CastValue, 5);
}

}  // namespace
}  // namespace game
