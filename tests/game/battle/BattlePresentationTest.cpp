// The fight's presentation services: the effect pool, blood sizes and turns, the camera's
// temporary target and the figure's poses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BloodManager.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/FightCamera.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class BattlePresentationTest : public testsupport::EngineTest {};

// The pool is checked by object identity: while the first effect still plays, a second request has
// to get another object, and once they have ended no third one is made.
TEST_F(BattlePresentationTest, AnEffectStillPlayingGetsASecondObjectAndAFinishedOneIsReused) {
    auto* particles = engine::GameObject::Create("Particles")->AddComponent<BattleParticleManager>();
    engine::GameObject* first = particles->PlayParticleEffect(ParticleType::HealBuff, nullptr);
    engine::GameObject* second = particles->PlayParticleEffect(ParticleType::HealBuff, nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(particles->PoolSize(ParticleType::HealBuff), 2u);
    // 120 frames of 1/60 s make two seconds, by which time the first effect has ended. The next
    // request gets that first object back and the pool size stays at 2.
    for (int i = 0; i < 120; ++i) Step(1.0 / 60.0);
    EXPECT_EQ(particles->PlayParticleEffect(ParticleType::HealBuff, nullptr), first);
    EXPECT_EQ(particles->PoolSize(ParticleType::HealBuff), 2u);
    EXPECT_EQ(particles->PlayParticleEffect(ParticleType::None, nullptr), nullptr);
}

TEST_F(BattlePresentationTest, AMissingEffectTemplateIsSaidOnceAndPlaysNothing) {
    auto* particles = engine::GameObject::Create("Particles")->AddComponent<BattleParticleManager>();
    // With the templates gone before the first request, there is nothing to build the effect from.
    // Both requests return null, yet the log gets a single line, so repeated requests cannot flood
    // it.
    engine::Templates::Clear();
    engine::LogCapture capture;
    EXPECT_EQ(particles->PlayParticleEffect(ParticleType::Fury, nullptr), nullptr);
    EXPECT_EQ(particles->PlayParticleEffect(ParticleType::Fury, nullptr), nullptr);
    EXPECT_EQ(capture.Count("No effect template for Fury"), 1);
}

TEST_F(BattlePresentationTest, BloodGrowsWithTheHitAgainstTheHerosStartingDamage) {
    auto* blood = engine::GameObject::Create("Blood")->AddComponent<BloodManager>();
    // The starting damage range is 4 to 8: its mean of 6 is where normal ends and increased
    // begins, and twice its maximum, 16, is the last amount before huge.
    blood->Init(4.0f, 8.0f);
    for (int i = 0; i < 3; ++i) blood->bloodList.emplace_back(engine::GameObject::Create("Splash"));
    blood->criticalHitbloodList.emplace_back(engine::GameObject::Create("Critical"));
    struct Row {
        float amount;
        bool critical;
        float normalScale;
        float criticalScale;
    };
    const Row rows[] = {
        {6.0f, false, 1.35f, 0.0f},  // the mean: normal
        {6.5f, false, 1.65f, 0.0f},  // above the mean: increased
        {16.0f, false, 1.8f, 0.0f},  // twice the maximum: one big splash, not two
        {17.0f, false, 2.2f, 0.0f},  // past it: huge (then a big one beside it)
        {17.0f, true, 1.8f, 2.2f},   // a critical past it: huge critical blood and a big one
        {5.0f, true, 0.0f, 2.0f},    // a critical: big critical blood
    };
    for (const Row& row : rows) {
        // The scales go back to 0 and the turn to the first splash, so a row reads slot 0 alone,
        // and a scale of 0 afterwards means that this hit did not use that list.
        for (auto& splash : blood->bloodList) splash->transform().SetLocalScale({0, 0, 0});
        blood->criticalHitbloodList[0]->transform().SetLocalScale({0, 0, 0});
        blood->bloodPointer = 0;
        Damage hit(nullptr, DamageType::Normal, row.amount);
        hit.IsCritical = row.critical;
        blood->PlayEffectAtPoint({}, hit);
        EXPECT_FLOAT_EQ(blood->bloodList[0]->transform().localScale().x, row.normalScale) << row.amount;
        EXPECT_FLOAT_EQ(blood->criticalHitbloodList[0]->transform().localScale().x, row.criticalScale)
            << row.amount;
    }
    // Splashes are taken in turn: the fourth hit restarts the first.
    blood->bloodPointer = 0;
    std::vector<engine::GameObject*> used;
    // With three splashes the turn goes 0, 1, 2 and then 0 again.
    for (int i = 0; i < 4; ++i) used.push_back(blood->GetRandomBloodEffect());
    EXPECT_EQ(used[3], used[0]);
    EXPECT_NE(used[1], used[0]);
}

TEST_F(BattlePresentationTest, BloodWithNoSplashesIsSaidOnce) {
    auto* blood = engine::GameObject::Create("Blood")->AddComponent<BloodManager>();
    engine::LogCapture capture;
    // Both lists are empty here. The normal and the critical call share one warning, so the second
    // one is silent.
    blood->PlayBlood({}, false, BloodEffectSize::Normal);
    blood->PlayBlood({}, true, BloodEffectSize::Huge);
    EXPECT_EQ(capture.Count("no blood splashes"), 1);
}

TEST_F(BattlePresentationTest, TheTemporaryTargetStepsPerFrameAndStopsWithinAStep) {
    auto* target = engine::GameObject::Create("Target")->AddComponent<TemporaryCameraTarget>();
    target->InstaMove(0.0f);
    target->SlowlyMove(1.0f, true, 0.3f);
    target->SlowlyMove(1.0f, false, 2.0f);  // keeps the step
    EXPECT_FLOAT_EQ(target->movePerUpdate, 0.3f);
    target->activate = true;
    // From 0 the target goes to 0.3, 0.6 and 0.9. The 0.1 left to 1 is less than a step, so it
    // stays there for the remaining frames instead of overshooting.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_NEAR(target->transform().position().x, 0.9f, 1e-5f);
}

TEST_F(BattlePresentationTest, AFigureFallsWhenItsDeathPosePlays) {
    auto* figure = engine::GameObject::Create("Figure");
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Die", 0.7f);
    // The viewer sits on a child while the animator is on the figure above it, so the pose has to
    // be picked up from the parent.
    engine::GameObject* root = engine::GameObject::Create("Root", figure);
    auto* viewer = root->AddComponent<CharacterViewer>();
    viewer->Refresh();
    ASSERT_NE(viewer->picture, nullptr);
    ASSERT_NE(viewer->picture->sprite(), nullptr);
    Step();
    EXPECT_NEAR(viewer->picture->transform().localRotation(), 0.0f, 1e-3f);
    animator->Play("Die");
    // Thirty frames leave the figure turned by more than 80 degrees in the negative direction,
    // which is nearly flat.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_LT(viewer->picture->transform().localRotation(), -80.0f);
}

}  // namespace
}  // namespace game
