// The hero's run and attack cycle, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Animator.h"
#include "game/battle/BeingAnimationController.h"
#include "tests/game/battle/HeroFixture.h"

namespace herofight {
namespace {

using game::SkillID;

class HeroAttackCycleTest : public HeroFightTest {
protected:
    // Game times at which the enemy lost HP, over `seconds`.
    std::vector<double> HitTimes(game::Enemy& enemy, double seconds) {
        std::vector<double> times;
        int last = enemy.hp;
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            Step(kFrame);
            if (enemy.hp != last) times.push_back(engine::Time::time());
            last = enemy.hp;
        }
        return times;
    }
    static float AttackLength() { return 0.5f; }
};

TEST_F(HeroAttackCycleTest, HitsLandAWindUpIntoEachCycleAndCyclesFollowTheCooldown) {
    game::Enemy* enemy = AddEnemy(1.0f, 1000);
    const double engagedAt = engine::Time::time();
    const std::vector<double> hits = HitTimes(*enemy, 3.0);
    ASSERT_GE(hits.size(), 3u);
    ASSERT_TRUE(controller->OpponentInFront());
    // The first cycle starts within a frame or two of the engagement (a fixed step finds it).
    EXPECT_NEAR(hits[0] - engagedAt, 0.115, 3 * kFrame);
    const double period = 0.115 + AttackLength() + 0.385;
    // Each of the cycle's three waits ends on a frame.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], period, 3 * kFrame) << i;
    EXPECT_EQ(enemy->NumberOfTimesAttackedByMe, static_cast<int>(hits.size()));
    EXPECT_EQ(enemy->NumberOfLandedAttacksOnEnemy, static_cast<int>(hits.size()));
}

TEST_F(HeroAttackCycleTest, SkillsThatSpeedAttacksUpNeverMakeTheCooldownNegative) {
    skills->Give(SkillID::AttackSpeed, 0.7f);
    skills->Give(SkillID::Frenzy, 0.6f);
    hero->beingStatusEffects->AddEffect(std::make_shared<game::effects::FrenzyStatusEffect>());
    EXPECT_FLOAT_EQ(hero->GetAttackSpeed(), 0.0f);
}

TEST_F(HeroAttackCycleTest, AnAttackCutByAnotherPoseStillEnds) {
    game::Enemy* enemy = AddEnemy(1.0f, 1000);
    Run(0.13);  // the first strike has landed and its animation runs
    ASSERT_TRUE(hero->CharacterBehaviour->isHittingOpponent);
    hero->CharacterBehaviour->bac->PlayIdleRelaxedAnimation();
    Run(2.0);
    EXPECT_GE(enemy->NumberOfTimesAttackedByMe, 2);
}

TEST_F(HeroAttackCycleTest, AFuryWhoseTargetDiesDuringItsExtraWaitCountsNoLandedHit) {
    skills->Give(SkillID::EarlyFury, 1.0f, 100.0f);
    game::Enemy* enemy = AddEnemy(1.0f, 1000);
    // The first attack is a fury: the strike waits 0.2 s more after the wind-up.
    Run(0.2);
    ASSERT_EQ(enemy->hp, 1000);
    enemy->ReduceHp(1000);
    Run(0.8);  // past the kick's end
    EXPECT_EQ(enemy->NumberOfLandedAttacksOnEnemy, 0);
    EXPECT_EQ(enemy->NumberOfTimesAttackedByMe, 0);
    EXPECT_FALSE(hero->CharacterBehaviour->isHittingOpponent);
}

TEST_F(HeroAttackCycleTest, ACounterMakesTheNextAttackAStabAlmostAtOnce) {
    game::Enemy* enemy = AddEnemy(1.0f, 1000);
    Run(0.13);
    ASSERT_TRUE(hero->CharacterBehaviour->isHittingOpponent);
    hero->CharacterBehaviour->DoStabAttack(SkillID::CounterAttack, 1.0f);
    const std::vector<double> hits = HitTimes(*enemy, 1.0);
    ASSERT_FALSE(hits.empty());
    // The stab starts 0.01 s after the attack animation ends, then winds up like any attack.
    EXPECT_LT(hits[0] - engine::Time::time() + 1.0, 0.5 + 0.115 + 0.05);
    EXPECT_EQ(enemy->hp, 1000 - 10 - 20);
}

TEST_F(HeroAttackCycleTest, WhenTheEnemyDiesTheNextIsAttackedWithoutACooldown) {
    game::Enemy* first = AddEnemy(1.0f, 5);
    game::Enemy* second = AddEnemy(1.2f, 1000);
    Run(0.2);
    ASSERT_FALSE(first->IsAlive());
    EXPECT_FALSE(hero->CharacterBehaviour->oncooldown);
    const std::vector<double> hits = HitTimes(*second, 1.0);
    ASSERT_FALSE(hits.empty());
    EXPECT_LT(hits[0] - (engine::Time::time() - 1.0), 0.8);
}

TEST_F(HeroAttackCycleTest, TheHeroRunsWhenNothingStopsHimAndDropsAPendingCounter) {
    controller->IsStoppedAtLocation = false;
    hero->CharacterBehaviour->DoStabAttack(SkillID::CounterAttack, 1.0f);
    const float start = hero->transform().position().x;
    Run(1.0);
    EXPECT_GT(hero->transform().position().x, start + 2.0f);
    EXPECT_GT(hero->CharacterBehaviour->TotalTimeSpentRunning, 0.9f);
    EXPECT_FALSE(hero->CharacterBehaviour->isPerformingCounterAttack);
    controller->WaitingForPvPIntro = true;
    const float at = hero->transform().position().x;
    Run(0.5);
    EXPECT_FLOAT_EQ(hero->transform().position().x, at);
}

}  // namespace
}  // namespace herofight
