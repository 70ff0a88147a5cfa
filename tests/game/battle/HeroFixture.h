#pragma once
// The real hero in a fight without the level around him: the fight controller, the fight's
// services, the hero figure built as the fight scene builds it, enemies built from the enemy
// template, and the scriptable skill set. After the start the hero's numbers are set to round
// values, so each test states the few it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/fight/FightSeams.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyBody.h"
#include "game/fight/FightController.h"
#include "game/battle/HeroSetup.h"
#include "tests/support/FakeStartupServices.h"
#include "game/hero/Party.h"
#include "game/battle/SkillChecker.h"
#include "game/startup/ProcessState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeSkillChecker.h"

namespace herofight {

class HeroFightTest : public testsupport::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseNullBackend();
        game::ResetProcessStateForTests();
        testsupport::InstallFakeFightSeams();
        testsupport::AnswerHeroEntriesFromTheFight();
        // The skills ask the real hero, as in a fight (hooks set by a test still win).
        testsupport::SkillAnswers().forward = &game::FightSeams::Skills();
        game::Party::Instance().Init();
        skills = testsupport::FakeSkillChecker::Bind();
        controller = engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        game::HeroSetup::CreateFightServices();
        game::HeroSetup::CreateGround();
        hero = game::HeroSetup::CreateHero({0.0f, 0.0f, 0.0f});
        controller->IsStoppedAtLocation = true;  // he stands until a test lets him run
        Step();
        SetStats(100, 0, 10, 10);
    }
    void TearDown() override {
        game::SkillChecker::Unbind();
        testsupport::InstallFakeFightSeams();
        testsupport::InstallFakeStartupServices();
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
        game::ResetProcessStateForTests();
    }

    // Round numbers: no dodge, no critical chance, a critical doubles, full HP and armor.
    void SetStats(int maxHP, int maxArmor, int minDamage, int maxDamage) {
        hero->baseMaxHp = maxHP;
        hero->baseMaxArmor = maxArmor;
        hero->hp = maxHP;
        hero->Armor = maxArmor;
        hero->SetBaseDamage(minDamage, maxDamage);
        hero->dodgeChanceMelee = hero->dodgeChanceRanged = 0.0f;
        hero->criticalHitChanceBase = 0.0f;
        hero->criticalHitDamageModiferBase = 2.0f;
    }

    game::Enemy* AddEnemy(float x, int maxHP = 50, int damage = 3) {
        auto* object = engine::GameObject::Create("Enemy" + std::to_string(++made));
        object->transform().SetPosition({x, 0.0f, 0.0f});
        game::Enemy* enemy = game::EnemyBody::BuildEnemy(*object, game::EnemyKind::Enemy);
        enemy->SetMaxHP(maxHP);
        enemy->SetBaseDamage(damage, damage);
        enemy->StartAttackRate = 1000.0f;  // enemies of these tests do not strike back
        enemy->OrderInLevel = made;
        Step();
        enemy->dodgeChanceMelee = enemy->dodgeChanceRanged = 0.0f;
        return enemy;
    }

    // Runs frames of 1/60 s until the game time has moved on by `seconds`.
    static void Run(double seconds) {
        const double until = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < until) Step(kFrame);
    }

    game::FightController* controller = nullptr;
    game::BattleCharacter* hero = nullptr;
    std::shared_ptr<testsupport::FakeSkillChecker> skills;
    int made = 0;
};

}  // namespace herofight
