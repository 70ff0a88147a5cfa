#pragma once
// The real hero and real enemies in a fight without a road, with the packaged skill catalogue
// behind the skill queries: a test gives the hero skills with the numbers it states and plays
// single attacks and hits. The hero stands and strikes only when a test says so; enemies never
// strike back. Every hit that reaches a being's HP or armor is recorded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/DamageQueue.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyBody.h"
#include "game/fight/FightController.h"
#include "game/battle/HeroSetup.h"
#include "game/common/CSVReader.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/levels/LevelController.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillFactory.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/skills/SkillsManager.h"
#include "game/startup/ProcessState.h"
#include "tests/game/battle/HeroFixture.h"

namespace skillfight {

using game::SkillID;

// One hit that reached a being's HP or armor.
struct LandedHit {
    game::Being* target = nullptr;
    float amount = 0.0f;
    game::SkillList skills;
    bool critical = false;

    bool CreditedTo(SkillID id) const {
        for (SkillID s : skills) {
            if (s == id) return true;
        }
        return false;
    }
};

class SkillFightTest : public herofight::HeroFightTest {
public:
    using HeroFightTest::controller;
    using HeroFightTest::hero;
    using HeroFightTest::kFrame;
    using HeroFightTest::Run;

    // A test may tear its fight down and set up a fresh one for each case of a table.
    void SetUp() override {
        enemies.clear();
        hits.clear();
        attackSpeedShown = -1;
        criticalDamageShown = -1.0f;
        HeroFightTest::SetUp();
        auto rows = game::CSVReader::Read("skillsdata");
        ASSERT_TRUE(rows.has_value());
        game::SkillFactory::CreateSkills(*rows);
        registry = engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
        manager = game::SkillsManager::CreateForFight();
        game::SkillsManagerBackend::BindToSkillChecker(manager);
        hero->InitSkillsManager(manager);
        // Room for heals and repairs.
        SetStats(100, 10, 10, 10);
        hero->hp = 60;
        hero->Armor = 0;
        Hold();

        auto& services = testsupport::BattleUi().on;
        services.ShowDmgNumber = [this](const game::Damage& damage, game::Being& being, bool) {
            hits.push_back({&being, damage.Amount, damage.GetSkillsAffecting(), damage.IsCritical});
        };
        services.ShowIncreaseAttackSpeed = [this](game::Being&, int percent, const game::SkillList&) {
            attackSpeedShown = percent;
        };
        services.ShowIncreasedCriticalDamage = [this](game::Being&, float value, const game::SkillList&) {
            criticalDamageShown = value;
        };
    }
    void TearDown() override {
        testsupport::InstallFakeFightSeams();
        HeroFightTest::TearDown();
    }

    game::Skill& Catalogue(SkillID id) {
        for (game::Skill* skill : manager->AllSkills) {
            if (skill->ID == id) return *skill;
        }
        ADD_FAILURE() << "no catalogue skill " << engine::EnumName(id);
        return *manager->AllSkills.front();
    }
    // The catalogue skill with the fight's numbers set.
    game::Skill& WithNumbers(SkillID id, float value, float chance) {
        game::Skill& skill = Catalogue(id);
        skill.Value = value;
        skill.Chance = chance;
        return skill;
    }
    // The hero owns the skill with these numbers; nothing of gaining it runs.
    game::Skill& Give(SkillID id, float value = 0.0f, float chance = 0.0f) {
        game::Skill& skill = WithNumbers(id, value, chance);
        manager->AddActiveSkill(id, true);
        return skill;
    }
    // The hero gains the skill as from a level-up pick, with its on-gain effects.
    game::Skill& Gain(SkillID id, float value = 0.0f, float chance = 0.0f) {
        game::Skill& skill = WithNumbers(id, value, chance);
        hero->ActivateSkill(skill, true);
        return skill;
    }
    int Count(SkillID id) { return Catalogue(id).Count; }

    // An enemy in the line at `x` (the next place in level order), registered with the level.
    game::Enemy* AddEnemy(float x, int maxHP = 50, game::EnemyKind kind = game::EnemyKind::Enemy) {
        auto* object = engine::GameObject::Create("Enemy" + std::to_string(enemies.size() + 1));
        object->transform().SetPosition({x, 0.0f, 0.0f});
        game::Enemy* enemy = game::EnemyBody::BuildEnemy(*object, kind);
        enemy->SetMaxHP(maxHP);
        enemy->SetBaseDamage(3, 3);
        enemy->StartAttackRate = 1000.0f;
        enemy->OrderInLevel = static_cast<int>(enemies.size()) + 1;
        registry->AddEnemy(enemy);
        Step();
        enemy->dodgeChanceMelee = enemy->dodgeChanceRanged = 0.0f;
        enemies.push_back(enemy);
        return enemy;
    }
    // The usual line: the opponent the hero is engaged with and `behind` more enemies after it.
    game::Enemy* Line(int behind = 1, int maxHP = 50, game::EnemyKind opponentKind = game::EnemyKind::Enemy) {
        game::Enemy* opponent = AddEnemy(1.0f, maxHP, opponentKind);
        for (int i = 0; i < behind; ++i) AddEnemy(2.0f + static_cast<float>(i), maxHP);
        if (controller->GetFightingOpponent() != opponent) {
            controller->RemoveFightOpponent(controller->GetFightingOpponent());
            controller->AddFightOpponent(opponent);
        }
        Hold();
        return opponent;
    }

    // One whole attack of the hero on the given target, as DoDamage makes it, then the queued
    // hits land.
    game::AttackData StrikeAt(game::Being& target) {
        game::CharacterBehaviour& behaviour = *hero->CharacterBehaviour;
        const game::AttackData used = behaviour.attackData;
        behaviour.DoDamage(target);
        behaviour.OnAttackDone();
        Hold();
        Run(2.0);
        return used;
    }
    // The hero starts no attack of his own.
    void Hold() {
        hero->CharacterBehaviour->CancelInvoke("RemoveCoolDown");
        hero->CharacterBehaviour->oncooldown = true;
    }
    // One whole attack of the hero as his cycle makes it (target, special attack, hit, the end
    // of the attack), then the queued hits land. Answers the attack data the hit was made with.
    game::AttackData Strike() {
        game::CharacterBehaviour& behaviour = *hero->CharacterBehaviour;
        game::Being* target = behaviour.GetTarget(behaviour.attackData);
        behaviour.SetSpecialAttackData(behaviour.attackData, target);
        const game::AttackData used = behaviour.attackData;
        if (target) behaviour.DoDamage(*target);
        behaviour.OnAttackDone();
        Hold();
        Run(2.0);
        return used;
    }
    // Runs until the damage queue has nothing left, at most `seconds`; answers whether it emptied.
    bool DrainQueue(double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            Step(kFrame);
            if (!game::DamageQueue::InstanceOrCreate().IsRunningQueue()) return true;
        }
        return false;
    }
    // The hits recorded on the being, in order.
    std::vector<LandedHit> HitsOn(const game::Being* being) const {
        std::vector<LandedHit> on;
        for (const LandedHit& hit : hits) {
            if (hit.target == being) on.push_back(hit);
        }
        return on;
    }

    game::LevelController* registry = nullptr;
    std::shared_ptr<game::SkillsManager> manager;
    std::vector<game::Enemy*> enemies;
    std::vector<LandedHit> hits;
    // The last floating texts of a faster attack and a higher critical multiplier.
    int attackSpeedShown = -1;
    float criticalDamageShown = -1.0f;
};

// What a row of a skill table expects afterwards.
struct Outcome {
    // HP of the line, the opponent first; not checked when empty.
    std::vector<int> line;
    int heroHP = 60;
    int heroArmor = 0;
    // The skill's count.
    int count = 0;
};

// One skill in one situation: the hero (10 damage, 60 of 100 HP, 0 of 10 armor, no critical hit,
// no dodge) before an opponent of 50 HP with `behind` enemies of 50 HP after it.
struct SkillRow {
    using Prepare = std::function<void(SkillFightTest&, game::Skill&)>;
    using Check = std::function<void(SkillFightTest&, const game::AttackData&)>;
    using Act = std::function<game::AttackData(SkillFightTest&)>;

    SkillRow(const char* name, SkillID id, float value, float chance, int behind, Prepare prepare,
             Outcome outcome, Check also = nullptr, game::EnemyKind opponent = game::EnemyKind::Enemy,
             bool gained = false, Act act = nullptr)
        : name(name),
          id(id),
          value(value),
          chance(chance),
          behind(behind),
          prepare(std::move(prepare)),
          outcome(std::move(outcome)),
          also(std::move(also)),
          opponent(opponent),
          gained(gained),
          act(std::move(act)) {}

    const char* name;
    SkillID id;
    float value;
    float chance;
    int behind;
    // The state before the action (counts, HP, critical chance, ...).
    Prepare prepare;
    Outcome outcome;
    // Anything else the row checks, given the attack data of the action's attack.
    Check also;
    game::EnemyKind opponent;
    // The skill is gained with its on-gain effects rather than simply owned.
    bool gained;
    // The action instead of one whole attack on the opponent.
    Act act;
};

inline void PrintTo(const SkillRow& row, std::ostream* os) {
    *os << row.name;
}

class SkillRows : public SkillFightTest, public ::testing::WithParamInterface<SkillRow> {
protected:
    void Play() {
        const SkillRow& row = GetParam();
        game::Skill& skill =
            row.gained ? Gain(row.id, row.value, row.chance) : Give(row.id, row.value, row.chance);
        Line(row.behind, 50, row.opponent);
        if (row.prepare) row.prepare(*this, skill);
        const game::AttackData used = row.act ? row.act(*this) : Strike();
        Check(row, used);
    }
    // What the row expects afterwards.
    void Check(const SkillRow& row, const game::AttackData& used) {
        if (!row.outcome.line.empty()) {
            std::vector<int> line;
            for (const game::Enemy* enemy : enemies) line.push_back(enemy->hp);
            EXPECT_EQ(line, row.outcome.line);
        }
        EXPECT_EQ(hero->hp, row.outcome.heroHP);
        EXPECT_EQ(hero->Armor, row.outcome.heroArmor);
        EXPECT_EQ(Count(row.id), row.outcome.count);
        if (row.also) row.also(*this, used);
    }
};

// The ids the rows of a table cover.
inline std::set<SkillID> IdsOf(const std::vector<SkillRow>& rows) {
    std::set<SkillID> ids;
    for (const SkillRow& row : rows) ids.insert(row.id);
    return ids;
}

inline std::string RowName(const ::testing::TestParamInfo<SkillRow>& info) {
    return info.param.name;
}

// Every hit of the hero is critical from now on.
inline void Critical(SkillFightTest& f, game::Skill&) {
    f.hero->criticalHitChanceBase = 100.0f;
}
// The opponent dodges every hit that can be dodged.
inline void OpponentDodges(SkillFightTest& f, game::Skill&) {
    f.enemies[0]->dodgeChanceMelee = 100.0f;
    f.enemies[0]->dodgeChanceRanged = 100.0f;
}

}  // namespace skillfight
