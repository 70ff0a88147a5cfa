#pragma once
// A small fight without the scene around it: the fight controller, a hero stand-in at x = 0
// who never dodges and notes every hit he takes, enemies made in code with the rig's animation
// states, and the scriptable skill set of the tests.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/battle/InSight.h"
#include "game/levels/LevelController.h"
#include "game/battle/SkillChecker.h"
#include "engine/tween/FeedbackPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeSkillChecker.h"

namespace battletest {

using game::SkillID;

// The hero as the enemies see him: never dodges; notes the time and amount of each hit.
class HeroStandIn : public game::Being {
public:
    struct Hit {
        double time;
        float amount;
        game::DamageType type;
        game::Being* attacker;
    };
    std::vector<Hit> hits;

    float GetMeleeDodgeChance() override { return 0.0f; }
    float GetRangedDodgeChance() override { return 0.0f; }
    void OnBeforeTakeDamage(game::DamageResult&, game::Damage& damage) override {
        hits.push_back({engine::Time::time(), damage.Amount, damage.DamageType, damage.Attacker.Get()});
    }
    int HitsBy(const game::Being* attacker) const {
        return static_cast<int>(std::count_if(hits.begin(), hits.end(), [attacker](const Hit& h) { return h.attacker == attacker; }));
    }
};

// Stats of an enemy made in code.
struct EnemyStats {
    float x = 2.0f;
    int hp = 30;
    int minDamage = 3;
    int maxDamage = 3;
    float startAttackRate = 1.0f;
    float continuesMin = 2.0f;
    float continuesMax = 2.0f;
    int order = 0;  // 0: the next in line
    int arrowsPerAttack = 0;
    int castValue = 0;
};

class BattleTest : public testsupport::EngineTest {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseNullBackend();
        controller = engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        auto* heroObject = engine::GameObject::Create("Hero");
        heroObject->AddComponent<engine::FeedbackPlayer>();
        hero = heroObject->AddComponent<HeroStandIn>();
        hero->SetMaxHP(1000);
        testsupport::InstallFakeFightSeams();
        game::Battlefield::StandInHero = [this]() -> game::Being* { return heroRef.Get(); };
        registry = engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
        heroRef = hero;
        skills = testsupport::FakeSkillChecker::Bind();
        Step();  // the hero starts
    }

    void TearDown() override {
        game::SkillChecker::Unbind();
        testsupport::InstallFakeFightSeams();
        EngineTest::TearDown();
    }

    template <class Kind = game::Enemy>
    Kind* AddEnemy(const EnemyStats& stats = {}) {
        auto* object = engine::GameObject::Create("Enemy" + std::to_string(++made));
        object->transform().SetPosition({stats.x, 0.0f, 0.0f});
        engine::GameObject::Create("Root", object);  // the hit squash plays on it
        auto* animator = object->AddComponent<engine::Animator>();
        game::BeingAnimationController::AddRigStates(*animator);
        object->AddComponent<game::BeingAnimationController>();
        object->AddComponent<engine::FeedbackPlayer>();
        auto* enemy = object->AddComponent<Kind>();
        enemy->SetMaxHP(stats.hp);
        enemy->SetBaseDamage(stats.minDamage, stats.maxDamage);
        enemy->StartAttackRate = stats.startAttackRate;
        enemy->ContinuesAttackRateMin = stats.continuesMin;
        enemy->ContinuesAttackRateMax = stats.continuesMax;
        enemy->OrderInLevel = stats.order != 0 ? stats.order : made;
        enemy->ArrowsPerAttack = stats.arrowsPerAttack;
        enemy->CastValue = stats.castValue;
        registry->AddEnemy(enemy);
        return enemy;
    }

    // Runs frames of 1/60 s until the game time has moved on by `seconds`.
    static void Run(double seconds) {
        const double until = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < until) Step(kFrame);
    }

    game::FightController* controller = nullptr;
    game::LevelController* registry = nullptr;
    HeroStandIn* hero = nullptr;
    engine::Ref<HeroStandIn> heroRef;
    std::shared_ptr<testsupport::FakeSkillChecker> skills;
    int made = 0;
    // Scratch for tests: an enemy beside the one under test, and when it was engaged.
    game::Enemy* ally = nullptr;
    double engagedAt = 0.0;
};

}  // namespace battletest
