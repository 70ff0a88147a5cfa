// What keeps the kill, dodge, armour and arrow skills from crediting twice or looping: deaths
// processed once, kills that set off more kills coming to an end, skills that do not set
// themselves off again, hits that come back to the hero or come from no one, more arrows in
// flight than the pool started with, and the archers' growing hits forgotten between fights.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/ArrowHandler.h"
#include "game/battle/EnemyKinds.h"
#include "game/battle/LoadArrow.h"
#include "game/battle/SkillChecker.h"
#include "tests/game/skills/classes/DefenceActs.h"

namespace skillfight {
namespace {

using game::EnemyKind;

class DefenceGuards : public SkillFightTest {
protected:
    // Every death adds one to this skill's count: it counts how often a death ran the kill skills.
    void CountDeaths() { Give(SkillID::TrippleRageEveryFourthEnemy); }
    int Deaths() { return Count(SkillID::TrippleRageEveryFourthEnemy); }

    int CreditedAnywhere(SkillID id) const {
        int count = 0;
        for (const LandedHit& hit : hits) count += hit.CreditedTo(id) ? 1 : 0;
        return count;
    }
    int Alive() const {
        int alive = 0;
        for (const game::Enemy* enemy : enemies) alive += enemy->IsAlive() ? 1 : 0;
        return alive;
    }
};

TEST_F(DefenceGuards, AnEnemyExplodedWhileItsDeathIsProcessedDiesOnce) {
    CountDeaths();
    Give(SkillID::OnDyingHasChanceToExplodeEnemy, 0.0f, 100.0f);
    game::Enemy* opponent = Line(1);
    opponent->hp = 5;
    Strike();
    Run(2.0);
    EXPECT_FALSE(opponent->IsAlive());
    // The explosion's 50 killed the other one, which exploded in turn, at no one.
    EXPECT_FALSE(enemies[1]->IsAlive());
    EXPECT_EQ(Deaths(), 2);

    // An instant kill: the enemy still has its HP while the kill skills run.
    TearDown();
    SetUp();
    CountDeaths();
    Give(SkillID::OnDyingHasChanceToExplodeEnemy, 0.0f, 100.0f);
    opponent = Line(0);
    opponent->InstaDie(SkillID::None, false, false);
    Run(2.0);
    EXPECT_FALSE(opponent->IsAlive());
    EXPECT_EQ(Deaths(), 1);
}

TEST_F(DefenceGuards, KillsThatSetOffMoreKillsComeToAnEnd) {
    struct Case {
        const char* name;
        SkillID id;
    };
    for (const Case& c : {Case{"thorns on everyone in sight", SkillID::AllThorns},
                          Case{"thorns on one", SkillID::KillingEnemyDealsThornDamageToOneEnemy},
                          Case{"a drain from one", SkillID::EachKillDrainsFromRandom},
                          Case{"hits on three", SkillID::TwoEnemiesInBackTakeDmgWhenKill}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CountDeaths();
        Give(c.id, 20.0f);
        Line(4);
        for (game::Enemy* enemy : enemies) enemy->hp = 5;
        Strike();
        ASSERT_TRUE(DrainQueue(60.0));
        // Every kill killed another, until no one was left; each death counted once.
        EXPECT_EQ(Alive(), 0);
        EXPECT_EQ(Deaths(), 5);
    }
}

TEST_F(DefenceGuards, ADrainOfAKillBehindTheLineThatKillsBehindTheLineDrainsNoMore) {
    Give(SkillID::EachKillInBackDrains, 20.0f);
    Line(3);
    for (game::Enemy* enemy : enemies) enemy->hp = 5;
    StrikeAt(*enemies[3]);
    ASSERT_TRUE(DrainQueue(10.0));
    EXPECT_EQ(CreditedAnywhere(SkillID::EachKillInBackDrains), 1);

    // The death by the skill's own drain, whoever it struck.
    game::Enemy* drained = nullptr;
    for (game::Enemy* enemy : enemies) {
        if (enemy->IsAlive() && enemy != enemies[0]) drained = enemy;
    }
    ASSERT_NE(drained, nullptr);
    hits.clear();
    drained->TakeDamage(game::Damage(hero, game::DamageType::Normal, 20.0f, SkillID::EachKillInBackDrains));
    ASSERT_TRUE(DrainQueue(10.0));
    EXPECT_EQ(CreditedAnywhere(SkillID::EachKillInBackDrains), 1) << "only the hit that killed";
}

// A hit on the hero that the hero dealt himself, or no one dealt: nothing strikes back, so
// nothing can come back to him again, and nothing needs an attacker that is not there.
TEST_F(DefenceGuards, HitsFromTheHeroHimselfOrFromNoOneStrikeNothingBack) {
    const std::vector<SkillID> strikeBack = {
        SkillID::MeleeThorns,        SkillID::RangedThorns,         SkillID::ShootingThorns,
        SkillID::ThornWhenLosingArmor, SkillID::SpikedArmor,        SkillID::ReflectSmallDamage,
        SkillID::ReflectFirstMeleeAttack, SkillID::AllRangedDamageIsReflected,
        SkillID::ChanceToReflectRanged};
    struct Case {
        const char* name;
        bool fromTheHero;
        bool ranged;
    };
    for (const Case& c : {Case{"his own blow", true, false}, Case{"his own arrow", true, true},
                          Case{"a blow of no one", false, false}, Case{"an arrow of no one", false, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (SkillID id : strikeBack) Give(id, 100.0f, 100.0f);
        Line(0);
        // The random reflections have no one to go to.
        enemies[0]->transform().SetPosition({50.0f, 0.0f, 0.0f});
        Run(0.5);
        hero->Armor = 5;
        game::Damage hit(c.fromTheHero ? static_cast<game::Being*>(hero) : nullptr, game::DamageType::Normal, 8.0f);
        hit.IsRanged = c.ranged;
        hero->TakeDamage(hit);
        ASSERT_TRUE(DrainQueue(10.0));
        EXPECT_EQ(hero->Armor, 0);
        EXPECT_EQ(hero->hp, 57);
        EXPECT_EQ(HitsOn(hero).size(), 1u) << "the hit itself, nothing that came back";
        EXPECT_EQ(enemies[0]->hp, 50);
    }
}

TEST_F(DefenceGuards, ADodgedHitOfNoOneSetsOffOnlyTheReactionsThatNeedNoAttacker) {
    Give(SkillID::DodgeStuns, 2.0f);
    Give(SkillID::DodgeCanExplodeEnemy, 0.0f, 100.0f);
    Give(SkillID::DodgeHeal, 3.0f);
    Line(0);
    game::Damage hit(nullptr, game::DamageType::Normal, 8.0f);
    hit.WillAlwaysMissHero = true;
    const game::DamageResult result = hero->TakeDamage(hit);
    Run(2.0);
    EXPECT_TRUE(result.WasDodged);
    EXPECT_EQ(hero->hp, 63);
    EXPECT_TRUE(enemies[0]->IsAlive());
    EXPECT_FALSE(Stunned(enemies[0]));
}

// The pool starts with 20 arrows; a volley of 30 in one moment grows it, and every arrow keeps
// its hit and its skills.
TEST_F(DefenceGuards, ArrowSkillsActOnEveryArrowOfAGrownPool) {
    constexpr int kVolley = 30;
    SetStats(1000, 0, 10, 10);
    Give(SkillID::FireArrowHeals, 1.0f);
    Give(SkillID::ArrowsPierceEnemy, 100.0f);
    Line(0, 1000);
    auto* archer = dynamic_cast<game::Archer*>(AddEnemy(4.0f, 50, EnemyKind::Archer));
    ASSERT_NE(archer, nullptr);
    hero->hp = 500;
    for (int i = 0; i < kVolley; ++i) archer->FireArrow(game::LoadArrow(), game::ArrowParticleEffect::None, false);
    EXPECT_GT(game::ArrowHandler::Instance()->Arrows.size(), static_cast<size_t>(game::ArrowHandler::kPoolSize));
    Run(2.0);
    // Each arrow healed 1 as it left the bow, struck the opponent it passed with all of its 3
    // and then the hero with its 3.
    EXPECT_EQ(HitsCreditedTo(*this, enemies[0], SkillID::ArrowsPierceEnemy), kVolley);
    EXPECT_EQ(enemies[0]->hp, 1000 - 3 * kVolley);
    EXPECT_EQ(static_cast<int>(HitsOn(hero).size()), kVolley);
    EXPECT_EQ(hero->hp, 500 + kVolley - 3 * kVolley);
}

TEST_F(DefenceGuards, TheArchersGrowingHitsStartOverInTheNextFight) {
    Give(SkillID::ArchersTakeDmg, 3.0f);
    game::Enemy* archer = Line(0, 50, EnemyKind::Archer);
    game::BattleContext context;
    context.enemy = archer;
    for (int i = 0; i < 2; ++i) game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ArchersTakeDmg, context);
    Run(2.0);
    EXPECT_EQ(archer->hp, 50 - 3 - 7);

    // A new fight resets every skill: the same archer (here still alive) starts again at 3, and
    // the archers of the old fight are no longer looked at.
    manager = game::SkillsManager::CreateForFight();
    game::SkillsManagerBackend::BindToSkillChecker(manager);
    hero->InitSkillsManager(manager);
    Give(SkillID::ArchersTakeDmg, 3.0f);
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ArchersTakeDmg, context);
    Run(2.0);
    EXPECT_EQ(archer->hp, 50 - 3 - 7 - 3);
}

}  // namespace
}  // namespace skillfight
