// The on-sight skills, one row per skill and situation: the hero stands before his opponent with
// the line behind it (50 HP each); a newcomer of 50 HP steps into his sight trigger, and the row
// states the HP of the line (the newcomer last) once the queued hits have landed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/StatusEffect.h"
#include "game/hero/CharacterLevelStats.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

using game::StatusEffectType;

// A row's `behind` is the line behind the opponent before the newcomer (who is the enemy number
// behind + 2 of the level) and its enemy kind the newcomer's.
class SightSkillRows : public SkillRows {
protected:
    void PlaySight() {
        const SkillRow& row = GetParam();
        // The line came into sight before the hero had the skill; the newcomer is the first
        // since his last stop.
        Line(row.behind);
        hero->numberOfInSightSinceHalting = 0;
        game::Skill& skill = Give(row.id, row.value, row.chance);
        if (row.prepare) row.prepare(*this, skill);
        AddEnemy(static_cast<float>(enemies.size()) + 1.0f, 50, row.opponent);
        if (row.act) row.act(*this);
        Run(2.0);
        Check(row, game::AttackData());
    }
};

game::Enemy* Newcomer(SkillFightTest& f) {
    return f.enemies.back();
}
bool Has(const game::Being* being, StatusEffectType type) {
    return being->beingStatusEffects->HasEffect(type);
}
SkillRow::Check NewcomerCarries(StatusEffectType type, bool expected = true) {
    return [type, expected](SkillFightTest& f, const game::AttackData&) {
        EXPECT_EQ(Has(Newcomer(f), type), expected);
    };
}
// The newcomer dodges whatever can be dodged by the time the queued hits land.
game::AttackData NewcomerDodges(SkillFightTest& f) {
    Newcomer(f)->dodgeChanceMelee = Newcomer(f)->dodgeChanceRanged = 100.0f;
    return game::AttackData();
}
SkillRow::Prepare SeenSinceTheStop(int seen) {
    return [seen](SkillFightTest& f, game::Skill&) { f.hero->numberOfInSightSinceHalting = seen; };
}

constexpr auto kEnemy = game::EnemyKind::Enemy;
constexpr auto kArcher = game::EnemyKind::Archer;

// clang-format off
const std::vector<SkillRow> kRows = {
    {"OnsightCanStun", SkillID::OnsightCanStun, 3.0f, 100.0f, 0, nullptr, {{50, 50}},
     NewcomerCarries(StatusEffectType::Stun)},
    {"OnsightCanStunFailedRoll", SkillID::OnsightCanStun, 2.0f, 0.0f, 0, nullptr, {{50, 50}},
     NewcomerCarries(StatusEffectType::Stun, false)},
    {"ThornsOnSight", SkillID::ThornsOnSight, 3.0f, 100.0f, 0, nullptr, {{50, 47}}, nullptr, kEnemy, false,
     NewcomerDodges},
    {"ThornsOnSightFailedRoll", SkillID::ThornsOnSight, 3.0f, 0.0f, 0, nullptr, {{50, 50}}, nullptr},
    // 30 % of 50, undodgeably.
    {"EveryThirdEnemyLosesHpOnSightTheThird", SkillID::EveryThirdEnemyLosesHpOnSight, 30.0f, 0.0f, 1, nullptr,
     {{50, 50, 35}}, nullptr, kEnemy, false, NewcomerDodges},
    {"EveryThirdEnemyLosesHpOnSightTheSixth", SkillID::EveryThirdEnemyLosesHpOnSight, 30.0f, 0.0f, 4, nullptr,
     {{50, 50, 50, 50, 50, 35}}, nullptr},
    {"EveryThirdEnemyLosesHpOnSightNotTheSecond", SkillID::EveryThirdEnemyLosesHpOnSight, 30.0f, 0.0f, 0,
     nullptr, {{50, 50}}, nullptr},
    {"EveryThirdEnemyLosesHpOnSightNotTheFourth", SkillID::EveryThirdEnemyLosesHpOnSight, 30.0f, 0.0f, 2,
     nullptr, {{50, 50, 50, 50}}, nullptr},
    {"DyingOnSight", SkillID::DyingOnSight, 0.0f, 100.0f, 0, nullptr, {{50, 0}}, nullptr},
    {"DyingOnSightFailedRoll", SkillID::DyingOnSight, 0.0f, 0.0f, 0, nullptr, {{50, 50}}, nullptr},
    // It dies; a second later its explosion hits the only other enemy in sight for its 50 maximum HP.
    {"OnSightHasChanceToExplodeEnemy", SkillID::OnSightHasChanceToExplodeEnemy, 0.0f, 100.0f, 0, nullptr,
     {{0, 0}}, nullptr},
    {"OnSightCanMarkEnemyForExplosion", SkillID::OnSightCanMarkEnemyForExplosion, 0.0f, 100.0f, 0, nullptr,
     {{50, 50}}, NewcomerCarries(StatusEffectType::ExplodeOnDeath)},
    {"OnSightCanMarkEnemyForExplosionFailedRoll", SkillID::OnSightCanMarkEnemyForExplosion, 0.0f, 0.0f, 0,
     nullptr, {{50, 50}}, NewcomerCarries(StatusEffectType::ExplodeOnDeath, false)},
    {"StunAndMarkOnSightTheFirstSinceTheStop", SkillID::StunAndMarkOnSight, 3.0f, 0.0f, 0, SeenSinceTheStop(0),
     {{50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_TRUE(Has(Newcomer(f), StatusEffectType::Stun));
         EXPECT_TRUE(Has(Newcomer(f), StatusEffectType::ExplodeOnDeath));
     }},
    {"StunAndMarkOnSightNotTheSecond", SkillID::StunAndMarkOnSight, 2.0f, 0.0f, 0, SeenSinceTheStop(1),
     {{50, 50}},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_FALSE(Has(Newcomer(f), StatusEffectType::Stun));
         EXPECT_FALSE(Has(Newcomer(f), StatusEffectType::ExplodeOnDeath));
     }},
    {"DealDamageToMeleeOnSightUndodgeably", SkillID::DealDamageToMeleeOnSight, 4.0f, 0.0f, 0, nullptr,
     {{50, 46}}, nullptr, kEnemy, false, NewcomerDodges},
    {"DealDamageToMeleeOnSightNotAnArcher", SkillID::DealDamageToMeleeOnSight, 4.0f, 0.0f, 0, nullptr, {{50, 50}},
     nullptr, kArcher},
    {"MeleeHitSelfOnSight", SkillID::MeleeHitSelfOnSight, 0.0f, 100.0f, 0, nullptr, {{50, 47}},
     [](SkillFightTest& f, const game::AttackData&) {
         const auto on = f.HitsOn(Newcomer(f));
         ASSERT_EQ(on.size(), 1u);
         EXPECT_TRUE(on[0].CreditedTo(SkillID::MeleeHitSelfOnSight));
     }},
    {"MeleeHitSelfOnSightFailedRoll", SkillID::MeleeHitSelfOnSight, 0.0f, 0.0f, 0, nullptr, {{50, 50}}, nullptr},
    {"MeleeHitSelfOnSightNotAnArcher", SkillID::MeleeHitSelfOnSight, 0.0f, 100.0f, 0, nullptr, {{50, 50}},
     nullptr, kArcher},
};
// clang-format on

TEST_P(SightSkillRows, OneEnemyComesIntoSight) {
    PlaySight();
}

INSTANTIATE_TEST_SUITE_P(Rows, SightSkillRows, ::testing::ValuesIn(kRows), RowName);

TEST(SightSkillTable, EveryOnSightSkillHasItsRows) {
    EXPECT_EQ(kSightSkills.size(), 9u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kSightSkills.begin(), kSightSkills.end()));
}

class SightSkills : public SkillFightTest {};

TEST_F(SightSkills, EverySkillRunsOnAnEnemyKilledOnSightAndLeavesTheCorpseAlone) {
    Line(0);
    for (SkillID id : kSightSkills) Give(id, 2.0f, 100.0f);
    hero->numberOfInSightSinceHalting = 0;
    // The death on sight comes after the stun and before the marks and the hits.
    game::Enemy* newcomer = AddEnemy(2.0f);
    EXPECT_TRUE(newcomer->IsDeadOrDying());
    EXPECT_FALSE(newcomer->beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath));
    Run(3.0);
    // The explosion still goes off and takes the opponent's 50 HP; the corpse takes no queued hit.
    EXPECT_EQ(enemies[0]->hp, 0);
    for (const LandedHit& hit : HitsOn(newcomer)) {
        EXPECT_FALSE(hit.CreditedTo(SkillID::ThornsOnSight));
        EXPECT_FALSE(hit.CreditedTo(SkillID::DealDamageToMeleeOnSight));
    }
}

// Draws of the shared generator between two of its states.
int DrawsBetween(engine::Random::State from, engine::Random::State to) {
    engine::Random probe(0);
    probe.SetState(from);
    for (int draws = 0; draws < 10000; ++draws) {
        if (probe.GetState() == to) return draws;
        probe.NextUInt();
    }
    return -1;
}

TEST_F(SightSkills, TheLaterRollsAreMadeEvenWhenAnEarlierSkillKilledTheEnemy) {
    Line(0);
    Give(SkillID::DyingOnSight, 0.0f, 100.0f);
    engine::Random::State before = engine::Random::Shared().GetState();
    game::Enemy* first = AddEnemy(2.0f);
    ASSERT_TRUE(first->IsDeadOrDying());
    const int alone = DrawsBetween(before, engine::Random::Shared().GetState());
    ASSERT_GE(alone, 1);
    Run(2.0);

    // The mark and the melee self-hit roll their chance on the corpse, and leave it alone.
    Give(SkillID::OnSightCanMarkEnemyForExplosion, 0.0f, 100.0f);
    Give(SkillID::MeleeHitSelfOnSight, 0.0f, 100.0f);
    before = engine::Random::Shared().GetState();
    game::Enemy* second = AddEnemy(3.0f);
    ASSERT_TRUE(second->IsDeadOrDying());
    EXPECT_EQ(DrawsBetween(before, engine::Random::Shared().GetState()), alone + 2);
    EXPECT_FALSE(second->beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath));
    Run(2.0);
    for (const LandedHit& hit : HitsOn(second)) EXPECT_FALSE(hit.CreditedTo(SkillID::MeleeHitSelfOnSight));
}

TEST_F(SightSkills, StunAndMarkOnSightMarksTheFirstAfterEachStopOnly) {
    Line(0);
    Give(SkillID::StunAndMarkOnSight, 2.0f);
    hero->characterLevelStatsManager.UpdateCounts(game::CharacterLevelStats::NumberOfStops);
    auto marked = [](const game::Enemy* enemy) {
        return enemy->beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath);
    };
    game::Enemy* first = AddEnemy(2.0f);
    game::Enemy* second = AddEnemy(3.0f);
    EXPECT_TRUE(marked(first));
    EXPECT_FALSE(marked(second));
    EXPECT_EQ(hero->numberOfInSightSinceHalting, 2);
    hero->characterLevelStatsManager.UpdateCounts(game::CharacterLevelStats::NumberOfStops);
    EXPECT_TRUE(marked(AddEnemy(4.0f)));
}

}  // namespace
}  // namespace skillfight
