// The archer, arrow and projectile skills, one row per skill and situation: real arrows of real
// archers flying through the test fight, archers attacking, being hit and coming into sight.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/battle/ArrowHandler.h"
#include "game/battle/EnemyKinds.h"
#include "game/battle/LoadArrow.h"
#include "tests/game/skills/classes/DefenceActs.h"
#include "tests/game/skills/classes/DefenceFamilies.h"

namespace skillfight {
namespace {

using game::EnemyKind;

class ArrowSkillRows : public SkillRows {};

game::Archer* ArcherAt(SkillFightTest& f, int index) {
    return dynamic_cast<game::Archer*>(f.enemies[static_cast<size_t>(index)]);
}

// Arrows are longer than the room between the enemies of the usual line: these rows add their
// enemies three units apart, after the opponent (at 1).
constexpr float kSecond = 4.0f;
constexpr float kThird = 7.0f;

// An archer behind the opponent, second in the line.
void ArcherBehind(SkillFightTest& f, game::Skill&) {
    f.AddEnemy(kSecond, 50, EnemyKind::Archer);
}
// A melee enemy, then an archer, behind the opponent.
void ArcherBehindTwo(SkillFightTest& f, game::Skill&) {
    f.AddEnemy(kSecond);
    f.AddEnemy(kThird, 50, EnemyKind::Archer);
}
// An archer, then a melee enemy, behind the opponent.
void ArcherBeforeAnother(SkillFightTest& f, game::Skill&) {
    f.AddEnemy(kSecond, 50, EnemyKind::Archer);
    f.AddEnemy(kThird);
}

// Time passes: the hero's sight area meets the enemies made for the row.
game::AttackData Waits(SkillFightTest& f) {
    f.Run(2.0);
    return game::AttackData();
}

// The archer of that place shoots one arrow at the hero, which flies until it lands.
SkillRow::Act Shoots(int index) {
    return [=](SkillFightTest& f) {
        game::Archer* archer = ArcherAt(f, index);
        EXPECT_NE(archer, nullptr);
        if (archer) archer->FireArrow(game::LoadArrow(), game::ArrowParticleEffect::None, false);
        f.Run(2.0);
        return game::AttackData();
    };
}

// The archer of that place attacks `times` times (each a volley of `arrows`), as its loop makes it.
SkillRow::Act Attacks(int index, int times, int arrows) {
    return [=](SkillFightTest& f) {
        game::Archer* archer = ArcherAt(f, index);
        EXPECT_NE(archer, nullptr);
        if (!archer) return game::AttackData();
        archer->ArrowsPerAttack = arrows;
        archer->ContinuesAttackRateMin = archer->ContinuesAttackRateMax = 1000.0f;
        for (int i = 0; i < times; ++i) {
            archer->StartCoroutine(archer->DoAttackAnimation(nullptr));
            f.Run(2.0);
        }
        return game::AttackData();
    };
}

// Nobody is engaged with the hero.
void Free(SkillFightTest& f) {
    f.controller->fightingOpponent = nullptr;
}

SkillRow::Check CreditedOn(int index, SkillID id, int times = 1) {
    return [=](SkillFightTest& f, const game::AttackData&) {
        EXPECT_EQ(HitsCreditedTo(f, f.enemies[static_cast<size_t>(index)], id), times);
    };
}

// clang-format off
const std::vector<SkillRow> kRows = {
    // The archer's attack.
    {"ArchersTakeDmgGrows", SkillID::ArchersTakeDmg, 3.0f, 0.0f, 0, nullptr, {{32}, 60}, nullptr, EnemyKind::Archer,
     false, Attacks(0, 3, 0)},
    {"ArchersTakeDmgStartsOverForEachArcher", SkillID::ArchersTakeDmg, 3.0f, 0.0f, 0, ArcherBehind, {{40, 47}, 60},
     nullptr, EnemyKind::Archer, false,
     [](SkillFightTest& f) {
         Attacks(0, 2, 0)(f);
         return Attacks(1, 1, 0)(f);
     }},
    {"BlockedRangedWhileTheHeroFights", SkillID::BlockedRanged, 0.0f, 0.0f, 0, nullptr, {{50}, 60},
     [](SkillFightTest& f, const game::AttackData&) {
         Free(f);
         f.Run(2.0);
         EXPECT_EQ(f.hero->hp, 57);
     },
     EnemyKind::Archer, false, Attacks(0, 1, 1)},
    {"RangedEnemiesInFrontNotFire", SkillID::RangedEnemiesInFrontNotFire, 0.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { Free(f); }, {{50}, 60}, nullptr, EnemyKind::Archer, false,
     Attacks(0, 1, 1)},
    {"RangedEnemiesBehindTheFrontFire", SkillID::RangedEnemiesInFrontNotFire, 0.0f, 0.0f, 0, ArcherBehind,
     {{50, 50}, 57}, nullptr, EnemyKind::Enemy, false, Attacks(1, 1, 1)},
    // An archer's shots.
    {"ArchersFirstArrowHitsSelf", SkillID::ArchersFirstArrowHitsSelf, 0.0f, 0.0f, 0, ArcherBehind, {{50, 47}, 60},
     CreditedOn(1, SkillID::ArchersFirstArrowHitsSelf), EnemyKind::Enemy, false, Shoots(1)},
    {"ArchersFirstArrowHitsSelfOnlyTheFirst", SkillID::ArchersFirstArrowHitsSelf, 0.0f, 0.0f, 0, ArcherBehind,
     {{50, 47}, 57}, nullptr, EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         Shoots(1)(f);
         return Shoots(1)(f);
     }},
    {"ArchersFirstArrowHitsSelfBeforeFlyingBackwards", SkillID::ArchersFirstArrowHitsSelf, 0.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill& s) {
         f.Give(SkillID::ArchersFirstArrowFiredBackwards);
         ArcherBeforeAnother(f, s);
     },
     {{50, 47, 50}, 60}, nullptr, EnemyKind::Enemy, false, Shoots(1)},
    {"ArchersFirstArrowFiredBackwards", SkillID::ArchersFirstArrowFiredBackwards, 0.0f, 0.0f, 0, ArcherBeforeAnother,
     {{50, 50, 47}, 60}, CreditedOn(2, SkillID::ArchersFirstArrowFiredBackwards), EnemyKind::Enemy, false,
     Shoots(1)},
    {"RangedAttackThorns", SkillID::RangedAttackThorns, 2.0f, 0.0f, 0, nullptr, {{48}, 57}, nullptr,
     EnemyKind::Archer, false, Shoots(0)},
    // Every arrow fired by anyone, the hero's helping arrows too.
    {"FireArrowHeals", SkillID::FireArrowHeals, 2.0f, 0.0f, 0, nullptr, {{49}, 62}, nullptr, EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         game::ArrowHandler::Instance()->FireHelpingArrow(SkillID::MagicalArrorWhenDodge, 1, 1);
         f.Run(2.0);
         return game::AttackData();
     }},
    {"ArrowFiredHeals", SkillID::ArrowFiredHeals, 2.0f, 0.0f, 0, nullptr, {{50}, 59}, nullptr, EnemyKind::Archer,
     false, Shoots(0)},
    {"ArrowFiredHealsNotADeadHero", SkillID::ArrowFiredHeals, 2.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.hero->hp = 0; }, {{50}, 0}, nullptr, EnemyKind::Archer, false,
     Shoots(0)},
    // How an arrow is set up.
    {"BlindArchersHitTheirAllies", SkillID::BlindArchers, 0.0f, 100.0f, 0, ArcherBehind, {{47, 50}, 60},
     CreditedOn(0, SkillID::BlindArchers), EnemyKind::Enemy, false, Shoots(1)},
    {"BlindArchersFailedRoll", SkillID::BlindArchers, 0.0f, 0.0f, 0, ArcherBehind, {{50, 50}, 57}, nullptr,
     EnemyKind::Enemy, false, Shoots(1)},
    {"ArchersMissFirstArrow", SkillID::ArchersMissFirstArrow, 0.0f, 0.0f, 0, ArcherBehind, {{50, 50}, 57},
     [](SkillFightTest& f, const game::AttackData&) {
         // Only the second of the two arrows hit.
         EXPECT_EQ(static_cast<int>(f.HitsOn(f.hero).size()), 1);
     },
     EnemyKind::Enemy, false,
     [](SkillFightTest& f) {
         Shoots(1)(f);
         EXPECT_EQ(f.hero->hp, 60);
         return Shoots(1)(f);
     }},
    // The 6 of the arrow: half on the enemy it passes, all of it on the hero.
    {"ArrowsPierceEnemy", SkillID::ArrowsPierceEnemy, 50.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill& s) {
         ArcherBehind(f, s);
         f.enemies[1]->SetBaseDamage(6, 6);
     },
     {{47, 50}, 54}, CreditedOn(0, SkillID::ArrowsPierceEnemy), EnemyKind::Enemy, false, Shoots(1)},
    {"ArrowsPierceEnemyDealsAtLeastOne", SkillID::ArrowsPierceEnemy, 10.0f, 0.0f, 0, ArcherBehind, {{49, 50}, 57},
     nullptr, EnemyKind::Enemy, false, Shoots(1)},
    // An arrow reaching the hero.
    {"HealingArrow", SkillID::HealingArrow, 0.0f, 100.0f, 0, ArcherBehind, {{50, 50}, 63}, nullptr,
     EnemyKind::Enemy, false, Shoots(1)},
    {"HealingArrowFailedRoll", SkillID::HealingArrow, 0.0f, 0.0f, 0, ArcherBehind, {{50, 50}, 57}, nullptr,
     EnemyKind::Enemy, false, Shoots(1)},
    {"NotFightingReturnsArrow", SkillID::NotFightingReturnsArrow, 0.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill& s) {
         ArcherBehind(f, s);
         Free(f);
     },
     {{47, 50}, 60}, CreditedOn(0, SkillID::NotFightingReturnsArrow), EnemyKind::Enemy, false, Shoots(1)},
    {"NotFightingReturnsNoArrowInAFight", SkillID::NotFightingReturnsArrow, 0.0f, 0.0f, 0, ArcherBehind,
     {{50, 50}, 57}, nullptr, EnemyKind::Enemy, false, Shoots(1)},
    // Turned back, it pierces everyone, its shooter too.
    {"ReturnArrowHittingAll", SkillID::ReturnArrowHittingAll, 0.0f, 100.0f, 0, ArcherBehind, {{47, 47}, 60},
     CreditedOn(0, SkillID::ReturnArrowHittingAll), EnemyKind::Enemy, false, Shoots(1)},
    {"ReturnArrowHittingAllFailedRoll", SkillID::ReturnArrowHittingAll, 0.0f, 0.0f, 0, ArcherBehind, {{50, 50}, 57},
     nullptr, EnemyKind::Enemy, false, Shoots(1)},
    // The arrow meant to miss the hero hits the enemy it is sent back at.
    {"DodgeReturnsArrow", SkillID::DodgeReturnsArrow, 0.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill& s) {
         ArcherBehind(f, s);
         f.Give(SkillID::ArchersMissFirstArrow);
     },
     {{47, 50}, 60}, CreditedOn(0, SkillID::DodgeReturnsArrow), EnemyKind::Enemy, false, Shoots(1)},
    {"DodgeReturnsNoArrowThatHit", SkillID::DodgeReturnsArrow, 0.0f, 0.0f, 0, ArcherBehind, {{50, 50}, 57}, nullptr,
     EnemyKind::Enemy, false, Shoots(1)},
    // An archer being hit: it shoots its 3 × 2 into the enemies in front of it.
    {"HittingArcherWillHaveThemFire", SkillID::HittingArcherWillHaveThemFire, 2.0f, 0.0f, 0, ArcherBehindTwo,
     {{50, 44, 40}, 60}, CreditedOn(1, SkillID::HittingArcherWillHaveThemFire), EnemyKind::Enemy, false,
     HeroStrikes(2)},
    {"HittingArcherWillHaveThemFireNotAtTheFront", SkillID::HittingArcherWillHaveThemFire, 2.0f, 0.0f, 0, nullptr,
     {{40}, 60}, nullptr, EnemyKind::Archer, false, HeroStrikes(0)},
    {"HittingArcherWillHaveThemFireAll", SkillID::HittingArcherWillHaveThemFireAll, 2.0f, 0.0f, 0, ArcherBehindTwo,
     {{44, 44, 40}, 60}, CreditedOn(0, SkillID::HittingArcherWillHaveThemFireAll), EnemyKind::Enemy, false,
     HeroStrikes(2)},
    // An archer coming into sight (the hero's sight area meets it when it is made).
    {"RangedEnemiesHitsAllyOnSight", SkillID::RangedEnemiesHitsAllyOnSight, 0.0f, 0.0f, 0, ArcherBehindTwo,
     {{50, 47, 50}, 60}, CreditedOn(1, SkillID::RangedEnemiesHitsAllyOnSight), EnemyKind::Enemy, false, Waits},
    {"RangedEnemiesHitsNoAllyFromTheFront", SkillID::RangedEnemiesHitsAllyOnSight, 0.0f, 0.0f, 0, nullptr,
     {{50}, 60}, nullptr, EnemyKind::Archer, false, Waits},
    {"ArchersScaredOnSight", SkillID::ArchersScaredOnSight, 3.0f, 0.0f, 0, nullptr, {{}, 60},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_GE(f.enemies[0]->hp, 47);
         EXPECT_LE(f.enemies[0]->hp, 49);
         EXPECT_EQ(HitsCreditedTo(f, f.enemies[0], SkillID::ArchersScaredOnSight), 1);
     },
     EnemyKind::Archer, false, Waits},
};
// clang-format on

TEST_P(ArrowSkillRows, OneShot) {
    Play();
}

INSTANTIATE_TEST_SUITE_P(Rows, ArrowSkillRows, ::testing::ValuesIn(kRows), RowName);

TEST(ArrowSkillTable, EveryArrowSkillHasItsRows) {
    EXPECT_EQ(kArrowSkills.size(), 19u);
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kArrowSkills.begin(), kArrowSkills.end()));
}

}  // namespace
}  // namespace skillfight
