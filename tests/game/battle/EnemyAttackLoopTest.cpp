// The enemies' attack loop, kind by kind: what each does to the hero and its allies over time,
// how stuns and a cut animation move it, and when it stops.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/BeingStatusEffects.h"
#include "game/battle/EnemyKinds.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::Enemy;

class EnemyAttackLoop : public BattleTest {
public:
    // Each wait of a cycle ends on a frame: a few frames of slack over a cycle or two.
    static constexpr double kSlack = 0.12;
    // Engages the enemy as the hero's trigger would, on the frame after it started.
    void Engage(Enemy& enemy) {
        Step(kFrame);
        enemy.TriggerOnCharacterEnterBehaviour();
    }
};

// Melee strikes land as the attack animation begins: the delay, then the 0.8 s wind-up. The
// next delay counts from the end of the 0.5 s attack animation.
TEST_F(EnemyAttackLoop, EachKindDoesItsPartOnItsOwnRhythm) {
    struct Case {
        const char* kind;
        std::function<Enemy*(EnemyAttackLoop&)> make;
        double seconds;
        std::function<void(EnemyAttackLoop&, Enemy&)> check;
    };
    const std::vector<Case> cases = {
        {"melee", [](EnemyAttackLoop& t) { return t.AddEnemy<Enemy>({}); }, 6.0,
         [](EnemyAttackLoop& t, Enemy& e) {
             // Strikes at 1.8 s and 5.1 s.
             ASSERT_EQ(t.hero->HitsBy(&e), 2);
             EXPECT_NEAR(t.hero->hits[0].time - t.engagedAt, 1.8, kSlack);
             EXPECT_NEAR(t.hero->hits[1].time - t.engagedAt, 5.1, kSlack);
             EXPECT_FLOAT_EQ(t.hero->hits[0].amount, 3.0f);
         }},
        {"berserker", [](EnemyAttackLoop& t) { return t.AddEnemy<game::Berserker>({}); }, 6.0,
         [](EnemyAttackLoop& t, Enemy& e) { EXPECT_EQ(t.hero->HitsBy(&e), 2); }},
        {"archer with three arrows",
         [](EnemyAttackLoop& t) {
             EnemyStats stats;
             stats.arrowsPerAttack = 3;
             return t.AddEnemy<game::Archer>(stats);
         },
         6.0,
         [](EnemyAttackLoop&, Enemy& e) {
             // Volleys after aiming at 1.5, 1.8, 2.1 s and, the last arrow starting the next
             // cycle, 4.6, 4.9, 5.2 s.
             EXPECT_EQ(e.NumberOfRangedFired, 6);
             EXPECT_EQ(e.NumberOfMeleeAttacksMade, 0);
         }},
        {"buffer beside an ally",
         [](EnemyAttackLoop& t) {
             t.ally = t.AddEnemy<Enemy>({.x = 4.0f});
             EnemyStats stats;
             stats.castValue = 2;
             return t.AddEnemy<game::BuffEnemy>(stats);
         },
         6.0,
         [](EnemyAttackLoop& t, Enemy&) {
             // Casts at 1.8 s and 4.7 s, each a stacking +2 on the ally.
             EXPECT_EQ(t.ally->beingStatusEffects->GetNumberOfStacks(game::StatusEffectType::EnemyDamageBuff), 2);
             EXPECT_EQ(t.ally->GetMinDamage(), 3 + 4);
         }},
        {"healer beside a hurt ally",
         [](EnemyAttackLoop& t) {
             t.ally = t.AddEnemy<Enemy>({.x = 4.0f});
             EnemyStats stats;
             stats.castValue = 4;
             return t.AddEnemy<game::Healer>(stats);
         },
         3.0,
         [](EnemyAttackLoop& t, Enemy& e) {
             EXPECT_EQ(t.ally->hp, 30 - 12 + 4) << "one heal at 1.8 s";
             EXPECT_EQ(t.hero->HitsBy(&e), 0);
         }},
        {"exploder",
         [](EnemyAttackLoop& t) {
             EnemyStats stats;
             stats.continuesMin = 1.0f;
             return t.AddEnemy<game::Exploder>(stats);
         },
         4.0,
         [](EnemyAttackLoop& t, Enemy& e) {
             // The fuse burns its ContinuesAttackRateMin after the delay; the blast is queued.
             ASSERT_EQ(t.hero->HitsBy(&e), 1);
             EXPECT_FLOAT_EQ(t.hero->hits[0].amount, 30.0f);
             EXPECT_EQ(t.hero->hits[0].type, game::DamageType::Exploding);
             EXPECT_NEAR(t.hero->hits[0].time - t.engagedAt, 2.1, kSlack);
             EXPECT_FALSE(e.IsAlive());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        Enemy* enemy = c.make(*this);
        Step(kFrame);  // everyone starts
        if (ally != nullptr && std::string(c.kind).find("hurt") != std::string::npos) ally->ReduceHp(12);
        Engage(*enemy);
        engagedAt = engine::Time::time();
        Run(c.seconds);
        c.check(*this, *enemy);
        ally = nullptr;
    }
}

TEST_F(EnemyAttackLoop, AStunMovesTheStrikeByItsLength) {
    Enemy* enemy = AddEnemy<Enemy>({});
    Step(kFrame);
    Engage(*enemy);
    const double engaged = engine::Time::time();
    Run(0.25);
    enemy->StunEnemy(2, SkillID::None, false);
    Run(5.0);
    ASSERT_FALSE(hero->hits.empty());
    // The half-delay ends at 0.5 s inside the stun; the stun is looked at again each second
    // until it is over at 2.25 s, then the second half and the wind-up follow.
    EXPECT_NEAR(hero->hits[0].time - engaged, 1.8 + 2.0, kSlack);
}

TEST_F(EnemyAttackLoop, OnlyAMeleeEnemyWithALongDelayShowsTheShieldHalfwayThrough) {
    struct Case {
        const char* kind;
        bool ranged;
        float delay;
        bool usePrepare;
        bool shows;
    };
    const Case cases[] = {
        {"melee, 3 s", false, 3.0f, true, true},
        {"melee, exactly 2 s", false, 2.0f, true, false},
        {"melee without the pose", false, 3.0f, false, false},
        {"archer, 3 s", true, 3.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        EnemyStats stats;
        stats.startAttackRate = c.delay;
        stats.arrowsPerAttack = 1;
        Enemy* enemy = c.ranged ? static_cast<Enemy*>(AddEnemy<game::Archer>(stats)) : AddEnemy<Enemy>(stats);
        enemy->UsePrepareAnimaton = c.usePrepare;
        Engage(*enemy);
        const double engaged = engine::Time::time();
        double shieldAt = -1.0;
        while (engine::Time::time() - engaged < c.delay - 0.1) {
            Step(kFrame);
            if (shieldAt < 0.0 && enemy->beingAnimationController->animator->currentStateName() == "Shield Ready")
                shieldAt = engine::Time::time() - engaged;
        }
        if (c.shows) {
            EXPECT_NEAR(shieldAt, c.delay / 2.0, kSlack);
        } else {
            EXPECT_LT(shieldAt, 0.0);
        }
    }
}

TEST_F(EnemyAttackLoop, AnAttackAnimationCutByAnotherPoseStillEndsItsCycle) {
    Enemy* enemy = AddEnemy<Enemy>({});
    Step(kFrame);
    Engage(*enemy);
    // The moment the first strike lands, another pose takes over in the same frame.
    while (hero->hits.empty()) Step(kFrame);
    enemy->beingAnimationController->PlayIdleRelaxedAnimation();
    const double cut = engine::Time::time();
    Run(6.0);
    // The cut animation still ends when its length has passed, and the next cycle follows: a
    // delay of 2 s and the wind-up.
    ASSERT_EQ(hero->HitsBy(enemy), 2);
    EXPECT_NEAR(hero->hits[1].time - cut, 0.5 + 2.0 + 0.8, kSlack);
}

TEST_F(EnemyAttackLoop, NoNewCycleStartsOnceTheHeroIsDead) {
    Enemy* enemy = AddEnemy<Enemy>({});
    Step(kFrame);
    Engage(*enemy);
    while (enemy->NumberOfMeleeAttacksMade == 0) Step(kFrame);
    hero->hp = 0;
    Run(10.0);
    EXPECT_EQ(enemy->NumberOfMeleeAttacksMade, 1);
    // And a dead hero engages nobody.
    Enemy* late = AddEnemy<Enemy>({});
    Step(kFrame);
    late->TriggerOnCharacterEnterBehaviour();
    EXPECT_FALSE(late->IsAttackingCharacter);
}

TEST_F(EnemyAttackLoop, TheLoopStartsOnceWhateverTouchesTheEnemyAgain) {
    Enemy* enemy = AddEnemy<Enemy>({});
    Step(kFrame);
    Engage(*enemy);
    enemy->TriggerOnCharacterEnterBehaviour();
    enemy->TriggerOnCharacterEnterBehaviour();
    Run(2.0);
    EXPECT_EQ(enemy->NumberOfMeleeAttacksMade, 1);
}

TEST_F(EnemyAttackLoop, EveryThirdAttackBehindWithNobodyBehindStillHitsTheHero) {
    skills->Give(SkillID::EveryThirdAttackHitsBehind);
    Enemy* enemy = AddEnemy<Enemy>({});
    Step(kFrame);
    Engage(*enemy);
    while (enemy->NumberOfMeleeAttacksMade < 3) Step(kFrame);
    EXPECT_EQ(hero->HitsBy(enemy), 3);
    EXPECT_EQ(skills->GetSkillCount(SkillID::EveryThirdAttackHitsBehind), 0) << "the count starts again";
}

TEST_F(EnemyAttackLoop, AnArcherKilledBetweenArrowsFiresNoMore) {
    EnemyStats stats;
    stats.arrowsPerAttack = 3;
    auto* archer = AddEnemy<game::Archer>(stats);
    Step(kFrame);
    Engage(*archer);
    while (archer->NumberOfRangedFired == 0) Step(kFrame);
    archer->InstaDie(SkillID::None, false, false);
    Run(5.0);
    EXPECT_EQ(archer->NumberOfRangedFired, 1);
}

TEST_F(EnemyAttackLoop, BerserkersBerserkOnceAtSixtyPercentAndTheLeaderTakesTheOthersAlong) {
    EnemyStats stats;
    stats.hp = 100;
    stats.castValue = 5;
    auto* leader = AddEnemy<game::BerserkerLeader>(stats);
    auto* follower = AddEnemy<game::Berserker>({.x = 4.0f, .hp = 100});
    Step(kFrame);
    auto hit = [this](Enemy& target, float amount) {
        game::Damage damage(hero, game::DamageType::Normal, amount);
        damage.IsUndodgeAble = true;
        target.TakeDamage(damage);
    };
    hit(*leader, 39.0f);
    EXPECT_EQ(leader->GetMinDamage(), 3) << "61 HP: not yet";
    hit(*leader, 1.0f);
    EXPECT_EQ(leader->GetMinDamage(), 3 + 5);
    EXPECT_EQ(follower->GetMinDamage(), 3 + 2) << "5 / 2, whole-number division";
    hit(*leader, 10.0f);
    EXPECT_EQ(leader->GetMinDamage(), 3 + 5) << "once only";

    // The follower's own berserk later cannot stack on the leader's.
    hit(*follower, 45.0f);
    EXPECT_EQ(follower->GetMinDamage(), 3 + 2);

    // A hit that kills outright does not berserk.
    auto* other = AddEnemy<game::Berserker>({.x = 6.0f, .hp = 10, .castValue = 5});
    Step(kFrame);
    hit(*other, 50.0f);
    EXPECT_FALSE(other->berserkPerformed);
}

TEST_F(EnemyAttackLoop, ABufferBuffsAnotherKindFirstThenAnotherBufferThenItself) {
    auto* buffer = AddEnemy<game::BuffEnemy>({.castValue = 1});
    Step(kFrame);
    EXPECT_EQ(buffer->GetBuffTargets(), buffer) << "alone";
    auto* otherBuffer = AddEnemy<game::BuffEnemy>({.x = 3.0f});
    Step(kFrame);
    EXPECT_EQ(buffer->GetBuffTargets(), otherBuffer);
    auto* soldier = AddEnemy<Enemy>({.x = 5.0f});
    Step(kFrame);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(buffer->GetBuffTargets(), soldier);
    soldier->transform().SetPosition({30.0f, 0.0f, 0.0f});  // out of sight
    EXPECT_EQ(buffer->GetBuffTargets(), otherBuffer);
}

TEST_F(EnemyAttackLoop, AHealerWaitsWhileEveryoneInSightIsWhole) {
    auto* healer = AddEnemy<game::Healer>({.castValue = 4});
    auto* ally = AddEnemy<Enemy>({.x = 4.0f});
    Step(kFrame);
    Engage(*healer);
    Run(5.0);
    EXPECT_FALSE(healer->IsPreparingAttack) << "no wind-up while nobody needs healing";
    ally->ReduceHp(10);
    Run(1.0);  // winds up at once, heals when the cast is done
    EXPECT_EQ(ally->hp, 24);
}

TEST_F(EnemyAttackLoop, AnExploderSplashesTheEnemiesInSightTheHeroIsNotFighting) {
    auto* exploder = AddEnemy<game::Exploder>({.hp = 30, .continuesMin = 1.0f});
    auto* engaged = AddEnemy<Enemy>({.x = 1.0f, .hp = 100});
    auto* near = AddEnemy<Enemy>({.x = 5.0f, .hp = 100});
    auto* far = AddEnemy<Enemy>({.x = 40.0f, .hp = 100});
    Step(kFrame);
    controller->AddFightOpponent(engaged);
    Engage(*exploder);
    Run(3.0);
    EXPECT_EQ(engaged->hp, 100);
    EXPECT_GE(near->hp, 100 - 15);
    EXPECT_LE(near->hp, 100 - 10);
    EXPECT_EQ(far->hp, 100);
    EXPECT_FALSE(exploder->IsAlive());
}

}  // namespace
}  // namespace battletest
