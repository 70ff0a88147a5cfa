/*
 * Follows hits that are queued instead of landing at once. QueueTakeDamage hands a hit to the
 * shared DamageQueue, which applies the entries one after another on game time and calls an
 * entry's callback with the result once the hit has been applied. Nothing lands until frames are
 * stepped, which gives the tests room to kill, destroy or slow things down between queueing and
 * landing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/DamageQueue.h"
#include "game/battle/StatusEffect.h"
#include "tests/game/battle/BattleTest.h"

namespace game {
namespace {

using testsupport::BattleTest;

class DamageQueueTest : public BattleTest {};

TEST_F(DamageQueueTest, HitsQueuedTogetherLandAQuarterSecondApart) {
    AddHero(50);
    auto* a = AddEnemy(50, "A");
    auto* b = AddEnemy(50, "B");
    auto* c = AddEnemy(50, "C");
    std::vector<double> landed;
    auto note = [&landed](DamageResult&, Being&) { landed.push_back(engine::Time::time()); };
    const double start = engine::Time::time();
    for (auto* enemy : {a, b, c}) enemy->QueueTakeDamage(Damage(hero, DamageType::Normal, 1.0f), note);
    // Fine frames, so each wait overshoots by at most a millisecond.
    for (int i = 0; i < 1000; ++i) Step(0.001);
    ASSERT_EQ(landed.size(), 3u);
    // The first hit waits 0.1 s and the following ones 0.25 s each: 0.1, 0.35, 0.6. The tolerance
    // leaves room for the waits' overshoot to add up.
    const double expected[] = {0.1, 0.35, 0.6};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(landed[i] - start, expected[i], 0.006) << i;
    EXPECT_EQ(a->hp + b->hp + c->hp, 147);
}

TEST_F(DamageQueueTest, AHitQueuedDuringARunJoinsItAndDeadOrGoneTargetsAreSkipped) {
    AddHero(50);
    auto* dies = AddEnemy(5, "Dies");
    auto* gone = AddEnemy(5, "Gone");
    auto* lives = AddEnemy(50, "Lives");
    int callbacks = 0;
    auto count = [&callbacks](DamageResult&, Being&) { ++callbacks; };
    dies->QueueTakeDamage(Damage(hero, DamageType::Normal, 1.0f), count);
    gone->QueueTakeDamage(Damage(hero, DamageType::Normal, 1.0f), count);
    lives->QueueTakeDamage(Damage(hero, DamageType::Normal, 1.0f), [&](DamageResult&, Being&) {
        ++callbacks;
        // Queued while the last entry is applied: the same run takes it.
        lives->QueueTakeDamage(Damage(hero, DamageType::Normal, 2.0f), count);
    });
    // This direct hit kills the target while its queued hit is still waiting, so the queue finds
    // it dead when its turn comes.
    dies->TakeDamage(Damage(hero, DamageType::Thorns, 10.0f));
    engine::GameObject::Destroy(&gone->gameObject());
    Step();
    auto& queue = DamageQueue::InstanceOrCreate();
    Run(1.5);
    // Both callbacks belong to the surviving target, one for its first hit and one for the hit
    // queued from inside that callback. Skipped entries do not call back. The hit points agree: 50
    // - 1 - 2 = 47.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(lives->hp, 47);
    EXPECT_EQ(dies->dieCount, 1);
    EXPECT_FALSE(queue.IsRunningQueue());
}

TEST_F(DamageQueueTest, AnAreaHitGivesEveryTargetTheNumbersTheCallerBuilt) {
    AddHero(50);
    auto* first = AddEnemy(50, "First");
    auto* fearful = AddEnemy(50, "Fearful");
    auto* last = AddEnemy(50, "Last");
    last->meleeDodge = 0.0f;
    // Fear with a factor of 2 doubles the hit on its bearer, from 5 to 10.
    fearful->beingStatusEffects->AddEffect(
        std::make_shared<effects::FearStatusEffect>(2.0f, "Skill_Fear", SkillID::ArchersScaredOnSight));
    fearful->meleeDodge = 100.0f;  // dodges the first, unafraid hit below

    Damage area(hero, DamageType::Normal, 5.0f, SkillID::DealDamageToAllEnemiesInSightNow);
    area.IsCritical = true;
    std::vector<DamageResult> results;
    auto keep = [&results](DamageResult& result, Being&) { results.push_back(result); };
    // The same object is queued three times, so a change made for one target would show up on the
    // next if the entries shared it.
    first->QueueTakeDamage(area, keep);
    fearful->QueueTakeDamage(area, keep);
    last->QueueTakeDamage(area, keep);
    Run(1.0);

    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(first->hp, 45);
    EXPECT_EQ(fearful->hp, 50);
    EXPECT_TRUE(results[1].WasDodged);
    // The dodge in the middle cleared nobody else's critical flag, and fear reached no one else.
    EXPECT_TRUE(results[0].WasCritical);
    EXPECT_TRUE(results[2].WasCritical);
    EXPECT_EQ(last->hp, 45);
    for (const auto& result : results) {
        EXPECT_EQ(result.GetSkillsAffected().front(), SkillID::DealDamageToAllEnemiesInSightNow);
    }
    EXPECT_EQ(results[2].GetSkillsAffected(), SkillList{SkillID::DealDamageToAllEnemiesInSightNow});
    // The caller's hit is untouched.
    EXPECT_EQ(area.Amount, 5.0f);

    // Fear acts on the fearful target's own copy only.
    fearful->meleeDodge = 0.0f;
    results.clear();
    fearful->QueueTakeDamage(area, keep);
    last->QueueTakeDamage(area, keep);
    Run(1.0);
    // The doubled hit takes 50 to 40, while the unafraid target goes from 45 to 40 with the plain
    // 5. The skill behind the fear is appended after the caller's own.
    EXPECT_EQ(fearful->hp, 40);
    EXPECT_EQ(last->hp, 40);
    EXPECT_EQ(results[0].GetSkillsAffected(),
              (SkillList{SkillID::DealDamageToAllEnemiesInSightNow, SkillID::ArchersScaredOnSight}));
}

TEST_F(DamageQueueTest, ThePausedClockHoldsTheQueue) {
    AddHero(50);
    auto* enemy = AddEnemy(50);
    enemy->QueueTakeDamage(Damage(hero, DamageType::Normal, 1.0f));
    // At this scale five seconds of frames add up to 5e-9 s of game time, far below the 0.1 s
    // wait. Back at normal speed, 0.2 s is enough for the hit to land.
    engine::Time::SetTimeScale(1e-9f);
    Run(5.0);
    EXPECT_EQ(enemy->hp, 50);
    engine::Time::SetTimeScale(1.0f);
    Run(0.2);
    EXPECT_EQ(enemy->hp, 49);
}

}  // namespace
}  // namespace game
