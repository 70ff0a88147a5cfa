/*
 * Changes hit points, armor, heals and the maximum directly on a being, without sending a hit
 * through the damage pipeline, and reads back the values together with the counters the fake being
 * keeps. Beings need a stepped frame before they are used, because their start fills in hit points
 * and dodge chances. The rules under test are that values stay within their range and that one
 * life ends in one death, even when a death hook asks for another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "tests/game/battle/BattleTest.h"

namespace game {
namespace {

using testsupport::BattleTest;

class BeingTest : public BattleTest {};

TEST_F(BeingTest, HitPointsStayBetweenZeroAndTheMaximum) {
    auto* enemy = AddEnemy(10);
    const int changes = enemy->hpChanges;
    enemy->AddHP(5);  // at full: stays, still tells
    EXPECT_EQ(enemy->hp, 10);
    EXPECT_EQ(enemy->hpChanges, changes + 1);
    enemy->ReduceHp(-3);
    EXPECT_EQ(enemy->hp, 10);
    enemy->AddHP(-3);
    EXPECT_EQ(enemy->hp, 10);

    struct Row {
        int start;
        int value;
        int expected;
    };
    // SetHpTo can only lower, and only to a positive value: 10 to 1 is applied, while 0, -4 and a
    // raise from 5 to 8 are ignored. It therefore cannot kill, which the death count below
    // confirms.
    for (Row row : {Row{10, 1, 1}, Row{10, 0, 10}, Row{10, -4, 10}, Row{5, 8, 5}, Row{5, 5, 5}}) {
        enemy->hp = row.start;
        enemy->SetHpTo(row.value);
        EXPECT_EQ(enemy->hp, row.expected) << row.start << " to " << row.value;
    }
    EXPECT_EQ(enemy->dieCount, 0);
}

TEST_F(BeingTest, SetHpToNeverRevivesADeadBeing) {
    auto* enemy = AddEnemy(10);
    enemy->ReduceHp(10);
    EXPECT_EQ(enemy->dieCount, 1);
    enemy->SetHpTo(1);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_TRUE(enemy->IsOnDeathLayer());
}

TEST_F(BeingTest, ArmorStaysBetweenZeroAndItsMaximum) {
    auto* hero = AddHero(10, 5);
    hero->AddArmor(4, nullptr);
    EXPECT_EQ(hero->Armor, 5);
    hero->ReduceArmor(nullptr, 9);
    EXPECT_EQ(hero->Armor, 0);
    hero->ReduceArmor(nullptr, 2);
    // A loss is recorded as armor before and after. Taking 9 from 5 gives one entry, {5, 0};
    // taking 2 from nothing adds none.
    EXPECT_EQ(hero->armorLosses, (std::vector<std::pair<int, int>>{{5, 0}}));
}

TEST_F(BeingTest, HealsAreTruncatedAndRefusedForTheDead) {
    auto* enemy = AddEnemy(20);
    enemy->hp = 10;
    enemy->Heal(Heal(0, false), false);
    Heal small(0, false);
    small.Amount = 0.9f;
    enemy->Heal(small, false);
    EXPECT_EQ(enemy->hp, 10);
    Heal some(0, false);
    // The fraction is dropped: 0.9 above healed nothing, and 5.7 heals 5, so 10 becomes 15.
    some.Amount = 5.7f;
    enemy->Heal(some, false);
    EXPECT_EQ(enemy->hp, 15);
    enemy->ReduceHp(15);
    // A heal cannot bring back the dead, unlike AddHP, which revives.
    enemy->HealFully(SkillID::HealNow);
    EXPECT_EQ(enemy->hp, 0);
}

TEST_F(BeingTest, AMaximumHPBonusOfNothingDoesNothingAndALossDoesNotRedrawTheBar) {
    auto* enemy = AddEnemy(20);
    std::vector<int> shown;
    testsupport::BattleUi().on.ShowIncreaseMaxHP = [&shown](Being&, int value, const SkillList&) {
        shown.push_back(value);
    };
    const int changes = enemy->hpChanges;
    enemy->AddAccumaledtedMaxHP(0, SkillID::MaxHP);
    // A loss is still shown and still counts towards the total (-4 + 6 = 2), but sends no hit
    // point change.
    enemy->AddAccumaledtedMaxHP(-4, SkillID::MaxHP);
    EXPECT_EQ(enemy->hpChanges, changes);
    enemy->AddAccumaledtedMaxHP(6, SkillID::MaxHP);
    EXPECT_EQ(enemy->hpChanges, changes + 1);
    EXPECT_EQ(enemy->GetAccumaledtedMaxHP(), 2);
    EXPECT_EQ(enemy->hp, 20);
    EXPECT_EQ(shown, (std::vector<int>{-4, 6}));
}

TEST_F(BeingTest, StartingDodgeChancesAndTheStartOfABeingWithoutHP) {
    auto* soldier = AddEnemy(10);
    EXPECT_FLOAT_EQ(soldier->dodgeChanceMelee, 8.0f);
    EXPECT_FLOAT_EQ(soldier->dodgeChanceRanged, 8.0f);

    auto* invisible = testsupport::MakeBeing("Invisible", 10, true);
    // The prefab has to be set before the first frame, since the start picks the dodge chance from
    // it: 30 here against the soldier's 8.
    invisible->prefabName = EnemyPrefab::InvisibleArcher1;
    engine::LogCapture capture;
    auto* empty = testsupport::MakeBeing("Empty", 0, true);
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<testsupport::FakeBeing>();
    bare->SetMaxHP(3);
    // This one frame starts all three beings, so the log capture has to be open already.
    Step();
    EXPECT_FLOAT_EQ(invisible->dodgeChanceMelee, 30.0f);
    EXPECT_EQ(capture.Count("HP IS 0 Empty", engine::LogLevel::Error), 1);
    EXPECT_FALSE(empty->IsAlive());
    EXPECT_EQ(capture.Count("Missing Feedbackscale on Bare", engine::LogLevel::Error), 1);
    EXPECT_EQ(bare->hp, 3);
}

TEST_F(BeingTest, ARevivedBeingCanDieAgain) {
    auto* hero = AddHero(10);
    hero->ReduceHp(10);
    EXPECT_EQ(hero->dieCount, 1);
    EXPECT_TRUE(hero->IsDeadOrDying());
    hero->AddHP(4);  // the angel of death or a reviving potion
    EXPECT_FALSE(hero->IsDeadOrDying());
    hero->ReduceHp(10);
    EXPECT_EQ(hero->dieCount, 2);
}

TEST_F(BeingTest, AnExecutionInProgressCountsAsDyingForEveryone) {
    AddHero(10);
    auto* enemy = AddEnemy(10);
    bool dyingSeen = false;
    enemy->onDie = [&dyingSeen](testsupport::FakeBeing& self, DamageResult&) {
        // While the death hook runs, the being still counts as alive and already as dying. That
        // second answer is what turns away the nested execution.
        dyingSeen = self.IsAlive() && self.IsDeadOrDying();
        self.InstaDie(SkillID::None, false, false);  // a kill hook executing it again
    };
    enemy->InstaDie(SkillID::Every10thEnemyWillInstaDie, true, false);
    EXPECT_TRUE(dyingSeen);
    EXPECT_EQ(enemy->dieCount, 1);
    EXPECT_EQ(enemy->hp, 0);
}

}  // namespace
}  // namespace game
