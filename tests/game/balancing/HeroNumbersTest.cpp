// The hero's own numbers: base chances, rage, heals, the level-up rarity draw, growth and the
// hard-mode factors.
#include "game/battle/SkillChecker.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

using game::GameBalancer;
using game::SkillRarity;
using ID = game::LevelUnlockID;

// Checks the hero's formulas against worked values, with plain numbers cast to potion types so
// that unknown ones can be tried. Some results depend only on the arguments; others also read the
// profile, the bought unlocks, the worn items or the active fight, which the tests prepare first.
// The rarity draw uses the shared random generator, so it is seeded right before each roll to make
// the outcome predictable.
game::PotionType Potion(int type) {
    return static_cast<game::PotionType>(type);
}

class HeroNumbersTest : public BalancingTest {};

TEST_F(HeroNumbersTest, StartingChancesFollowHardModeOfTheLevelAtHand) {
    EXPECT_EQ(GameBalancer::GetStartingCritChance(), 10);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceRanged(), 10);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceMelee(), 10);

    // Outside a fight the profile's switch decides.
    Profile().LoadCurrentHardMode(1);
    EXPECT_EQ(GameBalancer::GetStartingCritChance(), 4);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceRanged(), 4);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceMelee(), 4);

    // A league race never plays in hard mode.
    EnterFight(Loc(3002), LevelType::PvP);
    // The profile is still in hard mode here, so the 10 shows that the active level is consulted
    // before the profile's switch.
    EXPECT_EQ(GameBalancer::GetStartingCritChance(), 10);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceMelee(), 10);

    // These helpers give a full chance for mode 1, six below the base for critical hits. For the
    // other modes tried they give 0 and not the normal chance, so a caller has to check the mode
    // first.
    EXPECT_EQ(GameBalancer::GetStartingCriticalChanceHardMode(1) - GameBalancer::BaseCriticalChance, -6);
    EXPECT_EQ(GameBalancer::GetStartingCriticalChanceHardMode(0), 0);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceHardMode(1), 4);
    EXPECT_EQ(GameBalancer::GetStartingDodgeChanceHardMode(2), 0);
}

TEST(HeroNumbersTableTest, RageRequirementPerRageLevel) {
    struct Case {
        int level;
        int requirement;
    };
    // Negative levels need nothing. The requirement does not rise at each level: 25 and 26 both
    // need 458246, and 28, 29 and 1000 all need 668246, so the last value holds for high levels.
    for (const Case& c :
         {Case{-3, 0}, Case{-1, 0}, Case{0, 3}, Case{1, 10}, Case{2, 24}, Case{10, 592}, Case{13, 1146},
          Case{14, 1746}, Case{15, 3246}, Case{16, 8246}, Case{24, 368246}, Case{25, 458246},
          Case{26, 458246}, Case{27, 558246}, Case{28, 668246}, Case{29, 668246}, Case{1000, 668246}}) {
        EXPECT_EQ(GameBalancer::GetNextRageXPRequirement(c.level), c.requirement) << c.level;
    }
}

TEST(HeroNumbersTableTest, PotionHealsBySize) {
    struct Case {
        int type;
        int heal;
    };
    // Type 0 and the values outside the enumeration, 8 and -1, fall back to 5, the heal of the
    // smallest potion.
    for (const Case& c : {Case{0, 5}, Case{1, 5}, Case{2, 10}, Case{3, 20}, Case{4, 40}, Case{5, 60},
                          Case{6, 80}, Case{7, 100}, Case{8, 5}, Case{-1, 5}}) {
        EXPECT_EQ(GameBalancer::GetHealFromPotion(Potion(c.type)), c.heal) << c.type;
    }
}

TEST(HeroNumbersTableTest, HardModeFactors) {
    struct Case {
        int hardMode;
        int location;
        float hp;
        float damage;
    };
    // Locations 4001 and 4002 have larger factors than the rest. Outside mode 1 the health factor
    // is 1 but the damage value is 0, so the two cannot be applied in the same way. Mode 2 counts
    // as not hard.
    for (const Case& c : {Case{1, 4001, 3.5f, 4.0f}, Case{1, 4002, 3.5f, 4.0f}, Case{1, 4003, 2.5f, 2.5f},
                          Case{1, 6000, 2.5f, 2.5f}, Case{1, 0, 2.5f, 2.5f}, Case{0, 4002, 1.0f, 0.0f},
                          Case{0, 1001, 1.0f, 0.0f}, Case{2, 4001, 1.0f, 0.0f}}) {
        EXPECT_EQ(GameBalancer::GetEnemyHpBoostInHardMode(c.hardMode, Loc(c.location)), c.hp) << c.location;
        EXPECT_EQ(GameBalancer::GetEnemyDamageBoostInHardMode(c.hardMode, Loc(c.location)), c.damage)
            << c.location;
    }
    EXPECT_EQ(GameBalancer::GetEnemyCastValueBoostInHarddMode(1), 2);
    EXPECT_EQ(GameBalancer::GetEnemyCastValueBoostInHarddMode(0), 1);
    // The bonuses are fractions, 0.2 and 0.05, which binary floats cannot hold exactly, so the
    // comparison allows for rounding.
    EXPECT_FLOAT_EQ(GameBalancer::GetFeverDreamXPBonus(1) * 100.0f, 20.0f);
    EXPECT_FLOAT_EQ(GameBalancer::GetFeverDreamGoldBonus(1) * 100.0f, 5.0f);
    EXPECT_EQ(GameBalancer::GetFeverDreamXPBonus(0), 0.0f);
    EXPECT_EQ(GameBalancer::GetFeverDreamGoldBonus(0), 0.0f);
    // The hard-mode switch shows the factors for location 0 as percent gained.
    EXPECT_EQ((GameBalancer::GetEnemyHpBoostInHardMode(1, LocationID::None) - 1.0f) * 100.0f, 150.0f);
}

TEST_F(HeroNumbersTest, HealsAddTheBoughtUnlocksTruncated) {
    EXPECT_EQ(GameBalancer::GetHealAtLevelUp(), 2);
    EXPECT_EQ(GameBalancer::HealAtCamp(), 0);
    EXPECT_EQ(GameBalancer::GetAngelOfDeathHealPercentage(), 0.25f);

    Buy(ID::HealAtLevelUp, 1.9f);
    Buy(ID::HealAtLevelUp7, 3.0f);
    Buy(ID::AutomaticHealAtCamp1, 2.5f);
    Buy(ID::AutomaticHealAtCamp8, 4.0f);
    Buy(ID::IncreaseHealAoD1, 5.0f);
    Buy(ID::IncreaseHealAoD5, 10.0f);
    // An entry in the catalogue that was never bought adds nothing.
    game::CharacterLevelUpManager::AddLevelUnlock({ID::HealAtLevelUp2, 1, 50.0f, 0});

    // The 1.9 counts as 1. The unbought entry of 50 would show at once if it were added.
    EXPECT_EQ(GameBalancer::GetHealAtLevelUp(), 2 + 1 + 3);
    // The base is 0 and the 2.5 counts as 2.
    EXPECT_EQ(GameBalancer::HealAtCamp(), 2 + 4);
    // These unlock values are percentage points: 0.25 + 0.05 + 0.10 = 0.40.
    EXPECT_FLOAT_EQ(GameBalancer::GetAngelOfDeathHealPercentage(), 0.40f);
}

// The heal needs nothing from a fighter but GetMaxHP, so this small type is enough and no scene
// object has to be built.
struct FakeFighter {
    int maxHP;
    int GetMaxHP() const { return maxHP; }
};

TEST_F(HeroNumbersTest, AngelOfDeathHealIsTruncated) {
    // A quarter of 37 is 9.25, cut to 9. A quarter of 3 is 0.75, cut to 0, so a fighter with very
    // little health gets no heal at all.
    EXPECT_EQ(GameBalancer::GetAngelOfDeathHeal(FakeFighter{37}), 9);
    EXPECT_EQ(GameBalancer::GetAngelOfDeathHeal(FakeFighter{3}), 0);
    Buy(ID::IncreaseHealAoD2, 15.0f);
    // The share is now 0.25 + 0.15 = 0.40, and 37 * 0.40 = 14.8 is cut to 14.
    EXPECT_EQ(GameBalancer::GetAngelOfDeathHeal(FakeFighter{37}), 14);
}

// The draw runs over [0, total]; each case names the N drawn and what it must give.
TEST_F(HeroNumbersTest, SkillRarityByWeightsAndDraw) {
    struct Case {
        bool excludeCommon;
        float extraRare;
        float extraEpic;
        int total;
        int draw;
        SkillRarity expected;
    };
    // The draw is held against running sums of the weights, common first, and a sum belongs to the
    // lower rarity: 70 is Common, 71 to 90 Rare, 91 and up Epic. An extra multiplies its weight,
    // so 0.125 turns 20 into 22.5, and common takes what is left of 100. A negative common weight
    // still enters the sum: -50 + 100 = 50 is the last Rare draw. A common weight of zero or less
    // must not win on a draw of 0.
    const Case cases[] = {
        // Weights 70, 20, 10.
        {false, 0, 0, 100, 0, SkillRarity::Common},
        {false, 0, 0, 100, 70, SkillRarity::Common},
        {false, 0, 0, 100, 71, SkillRarity::Rare},
        {false, 0, 0, 100, 90, SkillRarity::Rare},
        {false, 0, 0, 100, 91, SkillRarity::Epic},
        {false, 0, 0, 100, 100, SkillRarity::Epic},
        // Commons excluded: 0, 20, 10.
        {true, 0, 0, 30, 0, SkillRarity::Rare},
        {true, 0, 0, 30, 20, SkillRarity::Rare},
        {true, 0, 0, 30, 21, SkillRarity::Epic},
        // Like bonuses of 200 percent: 10, 60, 30.
        {false, 2, 2, 100, 10, SkillRarity::Common},
        {false, 2, 2, 100, 11, SkillRarity::Rare},
        {false, 2, 2, 100, 70, SkillRarity::Rare},
        {false, 2, 2, 100, 71, SkillRarity::Epic},
        // 22.5 and 12.5 round to the even 22 and 12: 66, 22, 12.
        {false, 0.125f, 0.25f, 100, 66, SkillRarity::Common},
        {false, 0.125f, 0.25f, 100, 67, SkillRarity::Rare},
        {false, 0.125f, 0.25f, 100, 88, SkillRarity::Rare},
        {false, 0.125f, 0.25f, 100, 89, SkillRarity::Epic},
        // A common weight below zero: -50, 100, 50; no common at all.
        {false, 4, 4, 100, 0, SkillRarity::Rare},
        {false, 4, 4, 100, 50, SkillRarity::Rare},
        {false, 4, 4, 100, 51, SkillRarity::Epic},
    };
    for (const Case& c : cases) {
        // The range has to match the total the function draws from, or the seed would lead to a
        // different number. Nothing may use the shared generator between this and the call.
        SeedNextDraw(0, c.total, c.draw);
        EXPECT_EQ(GameBalancer::GetRandomSkillRarity(c.excludeCommon, c.extraRare, c.extraEpic), c.expected)
            << "extras " << c.extraRare << "/" << c.extraEpic << " exclude " << c.excludeCommon << " N "
            << c.draw;
    }
}

TEST_F(HeroNumbersTest, RarityBonusesOfTheWornItemsRaiseTheWeights) {
    // A level-10 rare-chance bonus is 20 percent: rare weight 24, common 66.
    Wear(game::ItemCategory::Ring, game::ItemSlot::Ring1, game::ItemBonusType::IncreasedRareChance, 10);
    // The extras passed below are 0, so the shift comes from the ring alone: 20 * 1.2 = 24 and 100
    // - 24 - 10 = 66. Rare then runs from 67 to 90.
    SeedNextDraw(0, 100, 66);
    EXPECT_EQ(GameBalancer::GetRandomSkillRarity(false, 0, 0), SkillRarity::Common);
    SeedNextDraw(0, 100, 67);
    EXPECT_EQ(GameBalancer::GetRandomSkillRarity(false, 0, 0), SkillRarity::Rare);
    SeedNextDraw(0, 100, 90);
    EXPECT_EQ(GameBalancer::GetRandomSkillRarity(false, 0, 0), SkillRarity::Rare);
    SeedNextDraw(0, 100, 91);
    EXPECT_EQ(GameBalancer::GetRandomSkillRarity(false, 0, 0), SkillRarity::Epic);
}

TEST_F(HeroNumbersTest, FigureGrowsWithLevelAndDetectorsKeepTheirWorldSize) {
    struct Case {
        int level;
        float increase;
    };
    // Each level above the first adds 0.0003, so level 60 gives 59 * 0.0003 = 0.0177. From level
    // 100 the increase is a fixed 0.03, slightly more than the 0.0297 the formula would give.
    for (const Case& c : {Case{1, 0.0f}, Case{2, 0.0003f}, Case{60, 0.0177f}, Case{99, 0.0294f},
                          Case{100, 0.03f}, Case{500, 0.03f}}) {
        auto* figure = engine::GameObject::Create("figure");
        auto* detectors = engine::GameObject::Create("detectors", figure);
        // The height of 2 tells adding from multiplying: the increase is added to x and y alike,
        // and z stays as it was.
        figure->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
        detectors->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        GameBalancer::SetCharacterTransformSizeIncrease(figure->transform(), &detectors->transform(),
                                                        c.level);
        const engine::Vec3 scale = figure->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, 1.0f + c.increase) << c.level;
        EXPECT_FLOAT_EQ(scale.y, 2.0f + c.increase) << c.level;
        EXPECT_EQ(scale.z, 1.0f);
        const engine::Vec3 detectorScale = detectors->transform().localScale();
        // A child inherits its parent's scale, so the detectors are shrunk to cancel the growth.
        // Their x and z are both divided by the figure's x, which is why z is multiplied by
        // scale.x here.
        EXPECT_FLOAT_EQ(detectorScale.x * scale.x, 1.0f) << c.level;
        EXPECT_FLOAT_EQ(detectorScale.z * scale.x, 1.0f) << c.level;
    }
    // A ghost has no detectors.
    auto* ghost = engine::GameObject::Create("ghost");
    // The detectors are passed as a pointer because they may be absent; null must leave the
    // figure's own growth intact, here 10 * 0.0003 = 0.003.
    GameBalancer::SetCharacterTransformSizeIncrease(ghost->transform(), nullptr, 11);
    EXPECT_FLOAT_EQ(ghost->transform().localScale().x, 1.003f);
}

}  // namespace
}  // namespace balancingtest
