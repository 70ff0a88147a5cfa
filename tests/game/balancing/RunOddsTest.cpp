// The odds of a run: card enemies, gold drops, golden enemies, extra rage, the stops on the road,
// secret chests and the special events.
#include <algorithm>
#include <map>
#include <string>

#include "game/levels/LevelLocationGroup.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

using game::GameBalancer;
using ID = game::LevelUnlockID;

// Lets the tests pass a stop as a bare number where AddLevelLocationCount wants the enum. The cast
// checks nothing, so a wrong number would be counted under another stop without any error.
game::LevelLocationType StopKind(int kind) {
    return static_cast<game::LevelLocationType>(kind);
}
constexpr int kSmith = 12;
constexpr int kSecretChest = 14;

class RunOddsTest : public BalancingTest {};

// The fight has to be entered first, because the chance depends on the type of the active level
// and the loop below changes that level in place.
TEST_F(RunOddsTest, CardEnemyChanceByLevelType) {
    EnterFight(Loc(3000), LevelType::PvP);
    EXPECT_FALSE(GameBalancer::CardsAreUnlocked());
    // 70 enemies would give 80 on a mission once cards are unlocked, so the 0 comes from the lock
    // and not from a small count.
    EXPECT_EQ(GameBalancer::ChanceForCardEnemy(70), 0) << "locked, even on a league level";

    Win(1008);
    EXPECT_TRUE(GameBalancer::CardsAreUnlocked());
    struct Case {
        LevelType type;
        int enemies;
        int chance;
    };
    // The mission rows fit 20 plus the number of enemies, held at 80: 0 gives 20, 30 gives 50, 60
    // gives 80 and 70 still gives 80. League and treasure levels differ from that sum, as 5
    // enemies would make 25 but give 55 and 80. A dungeon has no card enemies, even with 30
    // enemies that would make 50 on a mission.
    for (const Case& c :
         {Case{LevelType::PvP, 5, 55}, Case{LevelType::Treasure, 5, 80}, Case{LevelType::Mission, 30, 50},
          Case{LevelType::Mission, 60, 80}, Case{LevelType::Mission, 70, 80}, Case{LevelType::Mission, 0, 20},
          Case{LevelType::Dungeon, 30, 0}}) {
        auto* level = game::FightController::Instance()->ActiveLevel.Get();
        // Changing the type on the live level is enough for the next call to see it, so one fight
        // serves all the rows.
        level->levelType = c.type;
        EXPECT_EQ(GameBalancer::ChanceForCardEnemy(c.enemies), c.chance) << c.type << " " << c.enemies;
    }
}

TEST_F(RunOddsTest, NumberOfCardsByDraw) {
    struct Case {
        int draw;
        int cards;
    };
    // The rows stand on both sides of each step: 19 is the last draw for one card and 20 the first
    // for two, and so on up to 98 for ten. The two ends, 0 and 100, are both possible draws.
    for (const Case& c :
         {Case{0, 1},  Case{19, 1}, Case{20, 2}, Case{54, 2}, Case{55, 3},  Case{64, 3},  Case{65, 4},
          Case{72, 4}, Case{73, 5}, Case{79, 5}, Case{80, 6}, Case{85, 6},  Case{86, 7},  Case{90, 7},
          Case{91, 8}, Case{94, 8}, Case{95, 9}, Case{97, 9}, Case{98, 10}, Case{100, 10}}) {
        // The roll uses up the prepared draw, so it is set again for each row, with the same
        // bounds as the roll.
        SeedNextDraw(0, 100, c.draw);
        EXPECT_EQ(GameBalancer::RollForNumberOfCards(), c.cards) << c.draw;
    }
}

TEST_F(RunOddsTest, GoldDropChanceCountsABonusUnderAHundredPercent) {
    EXPECT_EQ(GameBalancer::ChanceForGoldDropEnemy(), 20) << "no fight, no bonus";

    EnterFight(Loc(1030), LevelType::Mission);
    const int offset = GameBalancer::GetLevelData().at(Loc(1030)).GoldDropOffset;
    // With an offset of 0 the sums below would hold even if the level's offset were ignored, so
    // the test stops here in that case.
    ASSERT_GT(offset, 0);
    EXPECT_EQ(GameBalancer::ChanceForGoldDropEnemy(), 20 + offset);

    // A level-5 gold-drop bonus is 15 percent: 20 x 1.15 = 23.
    Wear(game::ItemCategory::Amulet, game::ItemSlot::Amulet, game::ItemBonusType::EnemyGoldDropRate, 5);
    // The item bonus scales only the base of 20, and the offset is added afterwards. Scaling the
    // whole sum would give more than 23 + offset, since the offset is above 0.
    EXPECT_EQ(GameBalancer::ChanceForGoldDropEnemy(), 23 + offset);
    // 3 percent more: 20 x 1.18 = 23.6, to the nearest whole percent.
    Wear(game::ItemCategory::Ring, game::ItemSlot::Ring1, game::ItemBonusType::EnemyGoldDropRate, 1);
    // The two items add up to 18 percent before the base is scaled. Cutting 23.6 to a whole number
    // would leave 23, so this row also pins the rounding.
    EXPECT_EQ(GameBalancer::ChanceForGoldDropEnemy(), 24 + offset);
}

TEST_F(RunOddsTest, GoldFromAnEnemyByLevelAndUnlocks) {
    struct Case {
        int level;
        float extra1;
        float extra4;
        int min;
        int max;
    };
    // The upgrades raise only the upper end. In the last row 2.9 and 1.0 lift the maximum for
    // level 10 from 12 to 15 while the minimum stays at 9; had 2.9 been rounded up, the maximum
    // would be 16. Level 0 still pays at least 1 gold.
    for (const Case& c : {Case{1, 0, 0, 1, 3}, Case{2, 0, 0, 1, 4}, Case{10, 0, 0, 9, 12},
                          Case{0, 0, 0, 1, 2}, Case{10, 2.9f, 1.0f, 9, 15}}) {
        // Both the bought skills and the table of their values are emptied, so that no row
        // inherits the upgrades of an earlier one.
        Profile().ClearAllTreeSkills();
        game::CharacterLevelUpManager::ResetForTests();
        // A zero in a row means that the upgrade is not bought at all, which is not the same as
        // owning it with a value of 0.
        if (c.extra1 > 0) Buy(ID::EnemyDropMoreGold1, c.extra1);
        if (c.extra4 > 0) Buy(ID::EnemyDropMoreGold4, c.extra4);
        // A fixed seed makes the 400 draws the same on each run, so the ends of the range are
        // either found every time or never.
        engine::Random::Shared().InitState(1234);
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i) ++seen[GameBalancer::GetGoldFromEnemy(c.level)];
        EXPECT_EQ(seen.begin()->first, c.min) << c.level;
        EXPECT_EQ(seen.rbegin()->first, c.max) << c.level;
        // The map is sorted by amount, so its first and last keys are the lowest and highest gold
        // seen. The number of keys then shows that no amount between them is left out: 9 to 15
        // must give 7 different amounts.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1) << c.level;
    }
}

// Stands in for an enemy in the golden roll. IsBoss is all it offers, so the roll can depend on
// nothing else about the enemy.
struct FakeEnemy {
    bool IsBoss = false;
};

TEST_F(RunOddsTest, GoldenEnemyChanceAndNeverABoss) {
    struct Case {
        float more1;
        float more2;
        int draw;
        bool golden;
    };
    // An enemy is golden when the draw is below the chance. The base chance is 2, so a draw of 1
    // wins and 2 loses; with 3 more the limit is 5, so 4 wins and 5 loses.
    for (const Case& c : {Case{0, 0, 1, true}, Case{0, 0, 2, false}, Case{3, 0, 4, true},
                          Case{3, 0, 5, false}, Case{0, 2, 3, true}, Case{0, 2, 4, false},
                          // 2 + 3 + 1.5 = 6.5 rolls as 6.
                          Case{3, 1.5f, 5, true}, Case{3, 1.5f, 6, false}}) {
        Profile().ClearAllTreeSkills();
        game::CharacterLevelUpManager::ResetForTests();
        if (c.more1 > 0) Buy(ID::GoldenEnemyMoreCommon1, c.more1);
        if (c.more2 > 0) Buy(ID::GoldenEnemyMoreCommon2, c.more2);
        SeedNextDraw(0, 99, c.draw);
        EXPECT_EQ(GameBalancer::RollForGoldenEnemy(FakeEnemy{}), c.golden)
            << c.more1 << " " << c.more2 << " " << c.draw;
    }
    // A draw of 0 wins for an ordinary enemy at any of the chances above, so only IsBoss can make
    // this roll fail.
    SeedNextDraw(0, 99, 0);
    EXPECT_FALSE(GameBalancer::RollForGoldenEnemy(FakeEnemy{true}));
}

TEST_F(RunOddsTest, OnALeagueLevelGoldenEnemiesAndBountyChestsHaveFixedChances) {
    // Off the league these upgrades would count: golden enemies at 2 + 10 = 12 percent, and bounty
    // chests at 4 + 4 x 50 / 100 = 6 percent. Both are bought here to show that a league level
    // passes over them.
    Buy(ID::GoldenEnemyMoreCommon1, 10.0f);
    Buy(ID::UnlockBountyChests);
    Buy(ID::BountyChestChance, 50.0f);
    // The level number alone decides between league and ordinary rules here; no fight is entered
    // in this test.
    game::DataBetweenScenes::SetData(3004);

    SeedNextDraw(0, 99, 0);
    EXPECT_TRUE(GameBalancer::RollForGoldenEnemy(FakeEnemy{}));
    SeedNextDraw(0, 99, 1);
    EXPECT_FALSE(GameBalancer::RollForGoldenEnemy(FakeEnemy{})) << "1 percent, whatever is unlocked";
    SeedNextDraw(0, 99, 0);
    EXPECT_FALSE(GameBalancer::RollForGoldenEnemy(FakeEnemy{true}));
    EXPECT_EQ(GameBalancer::GetChanceForBountyChest(), 2.5f);

    game::DataBetweenScenes::SetData(1004);
    // The same purchases count again on an ordinary level. 11 is the highest draw that still wins
    // at 12 percent, and it would lose by far at the league's 1 percent.
    SeedNextDraw(0, 99, 11);
    EXPECT_TRUE(GameBalancer::RollForGoldenEnemy(FakeEnemy{}));
    EXPECT_EQ(GameBalancer::GetChanceForBountyChest(), 6.0f);
}

TEST_F(RunOddsTest, ExtraRageChancesFollowTheItemBonus) {
    EXPECT_FLOAT_EQ(GameBalancer::GetChanceForExtraXpOnKill(), 10.0f);
    // The super chance is the ordinary chance divided by 30, plus 3. For 10 that is 1/3 + 3, and
    // for 11 it is 1.1/3 + 3, so the item bonus reaches only the first part.
    EXPECT_FLOAT_EQ(GameBalancer::GetChanceForSuperExtraXpOnKill(), 1.0f / 3.0f + 3.0f);
    // Level 5 of the extra-rage bonus is 10 percent.
    Wear(game::ItemCategory::Ring, game::ItemSlot::Ring1, game::ItemBonusType::ExtraRageChance, 5);
    // The bonus is relative: 10 percent of 10 is 1, giving 11 and not 20.
    EXPECT_FLOAT_EQ(GameBalancer::GetChanceForExtraXpOnKill(), 11.0f);
    EXPECT_FLOAT_EQ(GameBalancer::GetChanceForSuperExtraXpOnKill(), 1.1f / 3.0f + 3.0f);
}

// --- Stops on the road -------------------------------------------------------------------------

std::map<std::string, int> Count(const std::vector<std::string>& names) {
    // The draw list holds a name once for each unit of its weight. Counting the names makes the
    // comparison independent of their order, and a stop that should not be there shows up as an
    // extra key.
    std::map<std::string, int> counts;
    for (const auto& name : names) ++counts[name];
    return counts;
}

TEST_F(RunOddsTest, StopDrawListBySmithHistoryAndSlot) {
    auto armored = std::make_shared<game::Item>(990100001);
    armored->ItemCategory = game::ItemCategory::Chest;
    armored->Armor = 5;

    using Counts = std::map<std::string, int>;
    struct Case {
        bool smithUnlocked;
        bool wearsArmor;
        bool usedSmithBefore;
        int order;
        int location;
        Counts expected;
    };
    // Both lists have 102 entries: three stops at 34, or three at 30 with 12 for the smith. The
    // smith thus takes 12 places out of 102 and does not simply come on top.
    const Counts plain{{"HealLocation", 34}, {"LootLocation", 34}, {"RageLocation", 34}};
    const Counts withSmith{
        {"HealLocation", 30}, {"LootLocation", 30}, {"RageLocation", 30}, {"SmithLocation", 12}};
    // The smith needs both the unlock and worn armor, as the first two rows show. A hero who has
    // never used one finds no smith at slot 1, nothing but a smith at slot 2, and the usual mix at
    // slot 3. At 2000 there are no loot stops, and the other two share their places.
    const Case cases[] = {
        {false, true, true, 2, 1001, plain},
        {true, false, true, 2, 1001, plain},
        {true, true, true, 1, 1001, withSmith},
        {true, true, true, 2, 1001, withSmith},
        {true, true, false, 1, 1001, plain},
        {true, true, false, 2, 1001, {{"SmithLocation", 9999}}},
        {true, true, false, 3, 1001, withSmith},
        {true, true, true, 4, 2000, {{"HealLocation", 44}, {"RageLocation", 44}, {"SmithLocation", 12}}},
        {false, true, true, 4, 2000, {{"HealLocation", 50}, {"RageLocation", 50}}},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh profile, since the count of smith visits from an earlier
        // row would turn a first visit into a later one.
        Profile().ResetForTests();
        Profile().Init();
        game::CharacterLevelUpManager::ResetForTests();
        // The armor put on in the first row must be off again for the second, which expects no
        // smith for lack of it.
        for (game::ItemSlot slot : game::CharacterEquipment::kSlotScanOrder)
            Hero().equipment.DeEquipItem(slot, nullptr);
        if (c.smithUnlocked) Buy(ID::UnlockSmithLocation);
        if (c.wearsArmor) {
            Hero().equipment.AddItem(armored);
            Hero().equipment.EquipItem(armored, game::ItemSlot::Chest);
        }
        if (c.usedSmithBefore) Profile().AddLevelLocationCount(StopKind(kSmith));
        game::Level level;
        level.locationdID = Loc(c.location);
        EXPECT_EQ(Count(GameBalancer::GetLevelLocationDrawList(c.order, level)), c.expected)
            << "smith " << c.smithUnlocked << " armor " << c.wearsArmor << " used " << c.usedSmithBefore
            << " slot " << c.order << " at " << c.location;
    }
}

TEST_F(RunOddsTest, TheFirstSmithEverStandsAtTheSecondStopWithTheGroupsRank) {
    Buy(ID::UnlockSmithLocation);
    auto armored = std::make_shared<game::Item>(990100002);
    armored->ItemCategory = game::ItemCategory::Chest;
    armored->Armor = 3;
    Hero().equipment.AddItem(armored);
    Hero().equipment.EquipItem(armored, game::ItemSlot::Chest);
    auto* group = engine::GameObject::Create("stops")->AddComponent<game::LevelLocationGroup>();
    group->LevelLocationRank = 3;
    game::Level level;
    level.locationdID = Loc(1005);

    // No draw is prepared, because with an unused smith at slot 2 the list holds only
    // SmithLocation and any draw picks it. The rank comes from the group, not from the level.
    const game::LevelLocationPrefab stop = GameBalancer::GetLevelLocationPrefab(*group, 2, level);
    EXPECT_EQ(stop.Name, "SmithLocation");
    EXPECT_EQ(stop.Rank, 3);

    std::vector<std::string> names;
    // A name is added as many times as its weight says. Zero and negative weights add nothing, so
    // a reduced weight may fall below 0 without harm to the list.
    GameBalancer::AddToListDrawList(names, "HealLocation", 2);
    GameBalancer::AddToListDrawList(names, "RageLocation", 0);
    GameBalancer::AddToListDrawList(names, "LootLocation", -4);
    EXPECT_EQ(names, (std::vector<std::string>{"HealLocation", "HealLocation"}));
}

// --- Secret chests and special events ----------------------------------------------------------

TEST_F(RunOddsTest, SecretChestAtTheFifthSlotOnceFight1009IsWonOtherwiseByChance) {
    game::Level mission;
    mission.levelType = LevelType::Mission;
    game::Level treasure;
    treasure.levelType = LevelType::Treasure;

    // Before 1002 is won nothing is drawn.
    const auto before = engine::Random::Shared().GetState();
    EXPECT_FALSE(GameBalancer::RollForSecretChestChance(9, mission));
    // An unchanged generator state proves that the roll returned early and did not merely lose, so
    // the draws that follow it are not shifted.
    EXPECT_EQ(engine::Random::Shared().GetState(), before);

    Win(1009);
    // Index 4 is the fifth slot, counted from 0. No draw is prepared, since the chest is certain
    // here as long as none has been counted in the profile.
    EXPECT_TRUE(GameBalancer::RollForSecretChestChance(4, mission)) << "the first secret chest is certain";
    SeedNextDraw(0, 1000, 500);
    EXPECT_FALSE(GameBalancer::RollForSecretChestChance(4, treasure))
        << "only on a mission, and 1002 not won";

    Win(1002);
    struct Case {
        int index;
        int draw;
        bool chest;
    };
    // The highest winning draw fits the index plus 1, held at 6: index 0 wins with 1, index 3 with
    // 4, and index 5 with 6. Index 9 also stops at 6 and loses with 7. The draws run to 1000, so
    // these are chances of less than one percent.
    for (const Case& c : {Case{9, 6, true}, Case{9, 7, false}, Case{5, 6, true}, Case{0, 1, true},
                          Case{0, 2, false}, Case{3, 4, true}, Case{3, 5, false}}) {
        SeedNextDraw(0, 1000, c.draw);
        EXPECT_EQ(GameBalancer::RollForSecretChestChance(c.index, mission), c.chest)
            << c.index << " " << c.draw;
    }
    // Counting one secret chest ends the certainty at index 4. By chance the limit there is 5, so
    // a draw of 6 loses.
    Profile().AddLevelLocationCount(StopKind(kSecretChest));
    SeedNextDraw(0, 1000, 6);
    EXPECT_FALSE(GameBalancer::RollForSecretChestChance(4, mission))
        << "after the first one, index 4 is by chance";
}

TEST_F(RunOddsTest, SpecialEventChancesByUnlockAndValues) {
    struct Case {
        const char* name;
        ID lock;
        ID value1;
        ID value2;
        // A plain function pointer lets one loop run all the getters. The lambdas capture nothing,
        // so they convert to this type, and they cast the results that need it to float.
        float (*chance)();
        float locked;
        float base;
        float withValues;  // with value1 at 1.7 and value2 at 2.2, each cut to a whole number
    };
    // The two values add 1 + 2 = 3 to each base, for example 4 to 7 and 8 to 11. Rounding them to
    // the nearest would add 2 + 2 = 4 instead.
    const Case cases[] = {
        {"angel of death", ID::UnlockAngelOfDeath, ID::IncreaseChanceAoD1, ID::IncreaseChanceAoD2,
         &GameBalancer::GetChanceForAngelOfDeath, 0, 4, 7},
        {"skill shrine", ID::UnlockSkillLocations, ID::MakeShrineMoreCommon, ID::MakeShrineMoreCommon2,
         &GameBalancer::GetSkillShrineChance, 0, 8, 11},
        {"refill", ID::UnlockRefillPotionLocation, ID::CauldronMoreCommon1, ID::CauldronMoreCommon2,
         &GameBalancer::GetChanceRefillPotion, 0, 5, 8},
        {"rage to xp", ID::RageToXpLocation, ID::ExperinceShrinesMoreCommon, ID::ExperinceShrinesMoreCommon2,
         [] { return static_cast<float>(GameBalancer::GetChanceForRageToXpLocation()); }, 0, 4, 7},
        {"full restoration", ID::FullRestorationLocation, ID::FullRestorationChance,
         ID::FullRestorationChance2,
         [] { return static_cast<float>(GameBalancer::GetChanceForFullRestoration()); }, 0, 5, 8},
        {"instant level-up", ID::InstantLevelUpLocation, ID::InstantLevelUpMoreCommon1,
         ID::InstantLevelUpMoreCommon2,
         [] { return static_cast<float>(GameBalancer::GetChanceForInstantLevelUpLocation()); }, 0, 4, 7},
    };
    for (const Case& c : cases) {
        Profile().ClearAllTreeSkills();
        game::CharacterLevelUpManager::ResetForTests();
        // The two improvements are bought without the event itself, to show that they cannot open
        // it on their own.
        Buy(c.value1, 1.7f);
        Buy(c.value2, 2.2f);
        EXPECT_EQ(c.chance(), c.locked) << c.name << " is locked";
        // Only the purchases are taken back. The values 1.7 and 2.2 stay in the level-up table, so
        // unlocking the two skills below is enough to make them count, and the base is checked
        // while they are known but not owned.
        Profile().ClearAllTreeSkills();
        Buy(c.lock, 1.0f);
        EXPECT_EQ(c.chance(), c.base) << c.name;
        Profile().UnlockTreeSkill(c.value1);
        Profile().UnlockTreeSkill(c.value2);
        EXPECT_EQ(c.chance(), c.withValues) << c.name;
    }
}

TEST_F(RunOddsTest, BountyChestChanceRoundsTheUncutValues) {
    EXPECT_EQ(GameBalancer::GetChanceForBountyChest(), 0.0f);
    game::CharacterLevelUpManager::AddLevelUnlock({ID::UnlockBountyChests, 1, 1.0f, 0});
    Profile().UnlockTreeSkill(ID::UnlockBountyChests);
    // The skills are unlocked once, before they have values; the loop then changes only the table
    // of values.
    Profile().UnlockTreeSkill(ID::BountyChestChance);
    Profile().UnlockTreeSkill(ID::BountyChestChance2);
    EXPECT_TRUE(GameBalancer::IsBountyChestUnlocked());
    struct Case {
        float value1;
        float value2;
        float chance;
    };
    // 4 plus 4 x (the sum) / 100 to the nearest, halves to even.
    for (const Case& c : {Case{0, 0, 4}, Case{10, 10, 5}, Case{12.5f, 0, 4}, Case{37.5f, 0, 6},
                          Case{12.6f, 0, 5}, Case{50, 50, 8}}) {
        // The reset also drops the entry for the bounty chests themselves, so it is added again
        // with the two values.
        game::CharacterLevelUpManager::ResetForTests();
        game::CharacterLevelUpManager::AddLevelUnlock({ID::UnlockBountyChests, 1, 1.0f, 0});
        game::CharacterLevelUpManager::AddLevelUnlock({ID::BountyChestChance, 1, c.value1, 0});
        game::CharacterLevelUpManager::AddLevelUnlock({ID::BountyChestChance2, 1, c.value2, 0});
        EXPECT_EQ(GameBalancer::GetChanceForBountyChest(), c.chance) << c.value1 << " " << c.value2;
    }
}

}  // namespace
}  // namespace balancingtest
