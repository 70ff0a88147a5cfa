/*
 * Gives beings status effects, directly or through StunEnemy, Explode and MarkForExplosion, lets
 * game time pass with Run, and checks what the being, its icons and its particles show. The
 * fixture replaces the interface's three status effect calls with recorders, so a test can tell a
 * new icon from a changed stack label. Timed tests stop shortly before and shortly after the
 * moment an effect is due to end. Explosion tests script the enemy registry to decide who gets
 * hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/StatusEffect.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/support/ScopedInstall.h"

namespace game {
namespace {

using testsupport::BattleTest;

class StatusEffectsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        auto& services = testsupport::BattleUi().on;
        // A kind that is new to the being arrives here, while another stack of a kind it already
        // has arrives at UpdateStatusEffect. That split is what lets a test check that a repeat
        // adds no second icon.
        services.AddStatusEffect = [this](Being&, const StatusEffect& e) { icons.push_back(e.Sprite); };
        services.UpdateStatusEffect = [this](Being&, const StatusEffect& e) {
            labels.push_back(e.NumberOfStacks);
        };
        services.RemoveStatusEffect = [this](Being&, StatusEffectType) { ++iconsRemoved; };
    }
    // Only the particle test calls this; the other tests run their effects without creating a
    // particle manager.
    BattleParticleManager& AddParticles() {
        return *engine::GameObject::Create("Particles")->AddComponent<BattleParticleManager>();
    }
    static void Add(Being& being, std::shared_ptr<StatusEffect> effect) {
        being.beingStatusEffects->AddEffect(std::move(effect));
    }

    std::vector<std::string> icons;
    std::vector<int> labels;
    int iconsRemoved = 0;
};

TEST_F(StatusEffectsTest, AddingAKindAgainKeepsTheFirstObject) {
    auto* enemy = AddEnemy(50);
    auto& effects = *enemy->beingStatusEffects;

    Add(*enemy, std::make_shared<effects::FearStatusEffect>(2.0f, "Fear", SkillID::ArchersScaredOnSight));
    Add(*enemy, std::make_shared<effects::FearStatusEffect>(5.0f, "Fear", SkillID::ArchersScaredOnSight));
    // The kept fear doubles the hit, 3 * 2 = 6. Had the second object replaced the first, it would
    // be 3 * 5 = 15.
    Damage hit(nullptr, DamageType::Normal, 3.0f);
    effects.ModifyIncomingDamage(hit);
    EXPECT_EQ(hit.Amount, 6.0f);

    // Three stacks of the first object's value give 3 * 2 = 6. The first add makes the icon and
    // the next two make the labels 2 and 3; the repeated fear leaves no trace in either list.
    for (int i = 0; i < 3; ++i) Add(*enemy, std::make_shared<effects::EnemyDamageBuff>(2));
    EXPECT_EQ(effects.GetNumberOfStacks(StatusEffectType::EnemyDamageBuff), 3);
    EXPECT_EQ(effects.GetTotalStatusEffectStackValue(StatusEffectType::EnemyDamageBuff), 6);
    EXPECT_EQ(labels, (std::vector<int>{2, 3}));
    EXPECT_EQ(icons, (std::vector<std::string>{"Fear", "Skill_Muscle"}));

    auto* berserker = AddEnemy(50, "Berserker");
    // Berserk counts as the EnemyDamageBuff kind but takes no further stacks, so the later buff of
    // 2 is swallowed and the total stays 5.
    Add(*berserker, std::make_shared<effects::EnemyBerserk>(5));
    Add(*berserker, std::make_shared<effects::EnemyDamageBuff>(2));
    EXPECT_EQ(
        berserker->beingStatusEffects->GetTotalStatusEffectStackValue(StatusEffectType::EnemyDamageBuff), 5);

    auto* buffed = AddEnemy(50, "Buffed");
    Add(*buffed, std::make_shared<effects::EnemyDamageBuff>(2));
    // The other way round, the kept object is the stackable buff: berserk only adds a stack to it,
    // giving 2 * 2 = 4, and its own value of 5 is lost.
    Add(*buffed, std::make_shared<effects::EnemyBerserk>(5));
    EXPECT_EQ(buffed->beingStatusEffects->GetTotalStatusEffectStackValue(StatusEffectType::EnemyDamageBuff),
              4);
    EXPECT_EQ(buffed->beingStatusEffects->GetNumberOfStacks(StatusEffectType::EnemyDamageBuff), 2);
}

TEST_F(StatusEffectsTest, ATimedEffectRunsOutAfterItsSecondsAndTellsTheBearer) {
    auto* enemy = AddEnemy(50);
    Add(*enemy, std::make_shared<effects::StunEffect>(3));
    Run(2.9);
    EXPECT_TRUE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    Run(0.2);
    EXPECT_FALSE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    EXPECT_EQ(enemy->effectsRunOut, std::vector<StatusEffectType>{StatusEffectType::Stun});
    EXPECT_EQ(iconsRemoved, 1);
}

TEST_F(StatusEffectsTest, ASecondStunRestartsTheFirstStunsOwnDuration) {
    AddHero(50);
    auto* enemy = AddEnemy(50);
    enemy->StunEnemy(2, SkillID::OnsightCanStun, true);
    Run(1.1);
    // The second call restarts the first stun's 2 s, so the end moves from 2 s to about 3.1 s. Its
    // own 5 s would have lasted until 6.1 s.
    enemy->StunEnemy(5, SkillID::OnsightCanStun, true);
    Run(1.8);  // 2.9 s after the first stun
    EXPECT_TRUE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    Run(0.2);
    EXPECT_FALSE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    // A longer first stun is shortened the same way round: the kept effect's duration counts.
    enemy->StunEnemy(5, SkillID::OnsightCanStun, false);
    Run(1.1);
    enemy->StunEnemy(1, SkillID::OnsightCanStun, false);
    // This is 5.9 s after the first stun. The restarted 5 s run until about 6.1 s, whereas the
    // second call's 1 s would have ended at 2.1 s and the first countdown at 5 s.
    Run(4.8);
    EXPECT_TRUE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
}

TEST_F(StatusEffectsTest, ADeadBeingIsNotStunned) {
    AddHero(50);
    auto* enemy = AddEnemy(5);
    // 9 damage against 5 hit points kills the enemy before the stun is tried.
    enemy->TakeDamage(Damage(hero, DamageType::Thorns, 9.0f));
    enemy->StunEnemy(2, SkillID::OnsightCanStun, true);
    EXPECT_FALSE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
}

TEST_F(StatusEffectsTest, ThePausedClockFreezesTheCountdown) {
    auto* enemy = AddEnemy(50);
    Add(*enemy, std::make_shared<effects::StunEffect>(2));
    // At this scale 10 s of frames advance game time by about 0.00000001 s, so nearly the whole 2
    // s remain once the scale is back at 1.
    engine::Time::SetTimeScale(1e-9f);
    Run(10.0);
    EXPECT_TRUE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    engine::Time::SetTimeScale(1.0f);
    Run(2.1);
    EXPECT_FALSE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
}

TEST_F(StatusEffectsTest, AnEffectTakenOffEarlyAndAddedAgainIsNotCutShortByTheOldCountdown) {
    auto* enemy = AddEnemy(50);
    Add(*enemy, std::make_shared<effects::StunEffect>(3));
    Run(1.5);
    enemy->beingStatusEffects->RemoveEffectIfPresent(StatusEffectType::Stun);
    EXPECT_TRUE(enemy->effectsRunOut.empty());  // taken off, not run out
    Add(*enemy, std::make_shared<effects::StunEffect>(3));
    // 3.5 s after the first stun, past its old end, the new one still has 1 s to go.
    Run(2.0);  // the old countdown would have ended at 3 s
    EXPECT_TRUE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    Run(1.2);
    EXPECT_FALSE(enemy->beingStatusEffects->HasEffect(StatusEffectType::Stun));
    // Only the second stun ran out. Taking an effect off by hand is not reported to the being.
    EXPECT_EQ(enemy->effectsRunOut.size(), 1u);
}

TEST_F(StatusEffectsTest, AKeptParticleStopsWhenItsEffectEndsEitherWay) {
    auto& particles = AddParticles();
    auto* hero = AddHero(50);
    // The effect is built without a duration; its 2 s come from this skill value.
    skills->Give(SkillID::DeflectAfterKill, 2.0f);
    Add(*hero, std::make_shared<effects::DeflectAfterKill>());
    auto* effect = hero->beingStatusEffects->Find(StatusEffectType::DeflectAfterKill);
    ASSERT_NE(effect, nullptr);
    // Keeps hold of the particle object itself, because the effect that names it is gone by the
    // time its state is checked.
    engine::Ref<engine::GameObject> fx = effect->FxObject;
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->activeSelf());
    Run(2.1);
    EXPECT_FALSE(hero->beingStatusEffects->HasEffect(StatusEffectType::DeflectAfterKill));
    EXPECT_FALSE(fx->activeSelf());

    Add(*hero, std::make_shared<effects::DeflectAfterKill>());
    fx = hero->beingStatusEffects->Find(StatusEffectType::DeflectAfterKill)->FxObject;
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->activeSelf());
    hero->beingStatusEffects->RemoveEffectIfPresent(StatusEffectType::DeflectAfterKill);
    EXPECT_FALSE(fx->activeSelf());
    // Both effects used the same pooled object; a second one would make the pool size 2.
    EXPECT_EQ(particles.PoolSize(ParticleType::Deflect), 1u);
}

TEST_F(StatusEffectsTest, ADeflectTurnsEveryHitIntoNothingAndShowsItsSkill) {
    struct Row {
        std::shared_ptr<StatusEffect> effect;
        SkillID skill;
    };
    skills->Give(SkillID::DeflectAfterLevelUp, 3.0f);
    skills->Give(SkillID::DrinkingPotionWillDeflect, 3.0f);
    const Row rows[] = {
        {std::make_shared<effects::DeflectAfterLevelUp>(), SkillID::DeflectAfterLevelUp},
        {std::make_shared<effects::DeflectAfterKill>(), SkillID::DeflectAfterKill},
        {std::make_shared<effects::DeflectWhenDrinkingPotion>(), SkillID::DrinkingPotionWillDeflect},
    };
    for (const Row& row : rows) {
        auto* target = AddHero(20, 4);
        auto* enemy = AddEnemy(10);
        Add(*target, row.effect);
        // Hit points and armor both have to stay put, so the hit is cancelled before armor can
        // absorb part of it.
        Damage hit(enemy, DamageType::Normal, 9.0f);
        DamageResult result = target->TakeDamage(hit);
        EXPECT_EQ(target->hp, 20) << row.skill;
        EXPECT_EQ(target->Armor, 4) << row.skill;
        EXPECT_EQ(result.DamageTaken, 0.0f) << row.skill;
        EXPECT_EQ(result.GetSkillsAffected(), SkillList{row.skill});
    }
}

TEST_F(StatusEffectsTest, AnExplosionKillsTheBeingAndHitsATargetInSightASecondLater) {
    AddHero(50);
    auto* exploding = AddEnemy(30, "Exploding");
    auto* target = AddEnemy(100, "Target");
    testsupport::FakeEnemyRegistry registry;
    // The explosion picks its victim through the registry, so this hook decides who is hit.
    registry.on.GetRandomEnemyWithinSight = [target]() -> Being* { return target; };
    testsupport::ScopedInstall<EnemyRegistry> installed(registry);
    exploding->Explode(SkillID::ExplodeOneRandomEnemyNow);
    EXPECT_EQ(exploding->dieCount, 1);
    EXPECT_TRUE(exploding->IsOnDeathLayer());
    Run(0.9);
    EXPECT_EQ(target->hp, 100);
    target->meleeDodge = 100.0f;  // the explosion cannot be dodged
    Run(0.2);
    // The blast deals the exploding being's 30 hit points: 100 - 30 = 70.
    EXPECT_EQ(target->hp, 70);
    EXPECT_EQ(shownIcons, SkillList{SkillID::ExplodeOneRandomEnemyNow});
}

TEST_F(StatusEffectsTest, AnExplosionWithoutTargetOrWithAVanishedOneDealsNothing) {
    AddHero(50);
    auto* lonely = AddEnemy(30, "Lonely");
    lonely->Explode(SkillID::ExplodeOneRandomEnemyNow);
    Run(1.5);
    EXPECT_EQ(hero->hp, 50);

    auto* exploding = AddEnemy(30, "Exploding");
    auto* target = AddEnemy(100, "Target");
    auto* bystander = AddEnemy(100, "Bystander");
    testsupport::FakeEnemyRegistry registry;
    registry.on.GetRandomLivingInGroup = [target](const Being&) -> Being* { return target; };
    testsupport::ScopedInstall<EnemyRegistry> installed(registry);
    exploding->Explode(SkillID::ExplodeOneRandomEnemyNow);
    // Destroyed after the explosion has begun and before its one-second delay is over. The damage
    // must not pass to the bystander instead.
    engine::GameObject::Destroy(&target->gameObject());
    Run(1.5);
    EXPECT_EQ(bystander->hp, 100);
}

TEST_F(StatusEffectsTest, AMarkedEnemyExplodingAsItDiesDiesOnce) {
    AddHero(50);
    auto* marked = AddEnemy(10, "Marked");
    marked->MarkForExplosion(SkillID::OnSightCanMarkEnemyForExplosion, true);
    EXPECT_TRUE(marked->beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath));
    // Exploding kills the being, and here it happens inside that being's own death. dieCount
    // staying at 1 shows that the nested death is not counted again.
    marked->onDie = [](testsupport::FakeBeing& self, DamageResult&) {
        self.beingStatusEffects->RemoveEffectIfPresent(StatusEffectType::ExplodeOnDeath);
        self.Explode(SkillID::OnSightCanMarkEnemyForExplosion);
    };
    marked->TakeDamage(Damage(hero, DamageType::Normal, 20.0f));
    Run(1.5);
    EXPECT_EQ(marked->dieCount, 1);
    // A dead being can still be marked.
    marked->MarkForExplosion(SkillID::OnSightCanMarkEnemyForExplosion, false);
    EXPECT_TRUE(marked->beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath));
}

}  // namespace
}  // namespace game
