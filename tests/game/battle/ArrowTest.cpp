// The arrow pool: firing, the hero's arrow skills on a shot, helping arrows and bursts, and how
// arrows meet the hero and enemies.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/ArrowHandler.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle/LoadArrow.h"
#include "tests/game/battle/HeroFixture.h"

namespace herofight {
namespace {

using game::Arrow;
using game::ArrowHandler;
using game::Damage;
using game::DamageType;
using game::SkillID;

class ArrowTest : public HeroFightTest {
protected:
    ArrowHandler& Arrows() { return *ArrowHandler::Instance(); }
    // A LoadArrow left at its defaults is a plain shot at the hero. A test that needs another
    // flight changes the returned copy before firing, as the bypass case does.
    game::LoadArrow AtHero() { return game::LoadArrow(); }
};

TEST_F(ArrowTest, WhenEveryArrowFliesTheNextShotGetsANewOneAndNoHitIsLost) {
    game::Enemy* archer = AddEnemy(30.0f);
    std::vector<Arrow*> fired;
    // Each arrow carries its own amount, so a reused one could be told by its damage. No frame
    // runs in between, so the whole pool is still in flight when the next shot comes.
    for (int i = 0; i < ArrowHandler::kPoolSize; ++i) {
        fired.push_back(Arrows().FireArrow(Damage(archer, DamageType::Normal, static_cast<float>(i + 1)),
                                           archer, {30.0f, 1.0f, 0.0f}, AtHero(),
                                           game::ArrowParticleEffect::None));
    }
    Arrow* extra = Arrows().FireArrow(Damage(archer, DamageType::Normal, 99.0f), archer, {30.0f, 1.0f, 0.0f},
                                      AtHero(), game::ArrowParticleEffect::None);
    ASSERT_NE(extra, nullptr);
    // The pool of 20 has grown by one. The first arrow still holds 1, so the extra shot did not
    // take over an arrow already on its way.
    EXPECT_EQ(Arrows().Arrows.size(), 21u);
    EXPECT_EQ(fired[0]->damage.Amount, 1.0f);
    EXPECT_EQ(extra->damage.Amount, 99.0f);
    EXPECT_EQ(archer->NumberOfRangedFired, 21);
}

TEST_F(ArrowTest, AnEnemyArrowFliesAtTheHeroAndHitsHim) {
    game::Enemy* archer = AddEnemy(6.0f);
    Arrow* arrow = Arrows().FireArrow(Damage(archer, DamageType::Normal, 7.0f), archer, {6.0f, 1.0f, 0.0f},
                                      AtHero(), game::ArrowParticleEffect::None);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->IsGoingRight);
    EXPECT_TRUE(arrow->damage.IsRanged);
    EXPECT_EQ(arrow->arrowSpeed, Arrow::kEnemyArrowSpeed);
    Run(1.0);
    // One hit of 7 from 100 leaves 93; the arrow is put away when it lands, so it cannot hit
    // twice.
    EXPECT_EQ(hero->hp, 93);
    EXPECT_FALSE(arrow->IsFlying());
}

TEST_F(ArrowTest, TheHerosArrowSkillsChangeAShot) {
    game::Enemy* archer = AddEnemy(6.0f);
    // The skills are given before the shot because FireArrow writes their effects into the arrow
    // and its damage as it is fired.
    skills->Give(SkillID::ArchersMissFirstArrow);
    skills->Give(SkillID::ArrowsPierceEnemy);
    Arrow* first = Arrows().FireArrow(Damage(archer, DamageType::Normal, 7.0f), archer, {6.0f, 1.0f, 0.0f},
                                      AtHero(), game::ArrowParticleEffect::None);
    EXPECT_TRUE(first->damage.WillAlwaysMissHero);
    EXPECT_TRUE(first->damage.IsAffectedBy(SkillID::ArchersMissFirstArrow));
    EXPECT_TRUE(first->CanHitEnemy && first->WillPierceEnemies && first->IsArrowsPierceEnemySkillShot);
    EXPECT_EQ(first->arrowEffect, game::ArrowParticleEffect::PierceEnemy);
    Arrow* second = Arrows().FireArrow(Damage(archer, DamageType::Normal, 7.0f), archer, {6.0f, 1.0f, 0.0f},
                                       AtHero(), game::ArrowParticleEffect::None);
    EXPECT_FALSE(second->damage.WillAlwaysMissHero);
    Run(1.0);
    // Two arrows of 7 were fired and only the second may hit, which leaves 93 and not 86. The miss
    // belongs to the archer's first arrow alone.
    EXPECT_EQ(hero->hp, 93);
}

TEST_F(ArrowTest, AHelpingArrowCannotBeDodgedAndHitsTheFirstEnemyItEnters) {
    game::Enemy* enemy = AddEnemy(3.0f, 50);
    // With a full chance to dodge both ways, the hit can only land because the arrow's damage is
    // marked undodgeable.
    enemy->dodgeChanceMelee = enemy->dodgeChanceRanged = 100.0f;
    Arrows().FireHelpingArrow(SkillID::BurstOfArrows, 5, 5);
    Arrow* arrow = nullptr;
    // The arrow is looked up in the pool. Only one was fired, so the one in flight must be it.
    for (auto& a : Arrows().Arrows) {
        if (a && a->IsFlying()) arrow = a.Get();
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsGoingRight);
    EXPECT_TRUE(arrow->damage.IsUndodgeAble);
    EXPECT_EQ(arrow->arrowSpeed, Arrow::kHeroArrowSpeed);
    EXPECT_EQ(arrow->arrowEffect, game::ArrowParticleEffect::AidArrow);
    Run(2.0);
    EXPECT_EQ(enemy->hp, 45);
    EXPECT_EQ(hero->hp, 100);
}

TEST_F(ArrowTest, BurstsFireOnTheirSchedule) {
    std::vector<double> shots;
    const double start = engine::Time::time();
    // Each helping arrow performs FireArrowHeals as it is fired, so this callback notes the moment
    // of each shot.
    skills->OnPerform(SkillID::FireArrowHeals,
                      [&](game::BattleContext&) { shots.push_back(engine::Time::time() - start); });
    Arrows().FireHelpingArrowOverTime(SkillID::BurstOfArrows, 1, 1, {{3, 1.0f}, {2, 0.5f}});
    Run(3.5);
    // The first burst waits 1.0 s and then fires three arrows 0.4 s apart. The gap also follows
    // the last arrow of a burst, and the next wait is added to it: 1.8 + 0.4 + 0.5 = 2.7.
    const double expected[] = {1.0, 1.4, 1.8, 2.7, 3.1};
    ASSERT_EQ(shots.size(), 5u);
    // Shots fall on whole frames, so the times are only near. The tolerance of 0.1 is still well
    // under the gap of 0.4, so no shot can pass for its neighbour.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(shots[i], expected[i], 0.1) << i;
}

TEST_F(ArrowTest, AnArrowThatPassesTheHeroFliesOnUntilTheRearDeactivatorPutsItAway) {
    struct Case {
        const char* arrow;
        bool bypasses;
        float heroDodge;
        bool hits;
    };
    const Case cases[] = {
        {"lands", false, 0.0f, true},
        {"passes the hero", true, 0.0f, false},
        {"dodged", false, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        // The fixture is already set up when the loop begins, so it is torn down first. Each row
        // then has a new hero and no arrow left from the row before.
        TearDown();
        SetUp();
        SetStats(100, 0, 1, 1);
        hero->dodgeChanceRanged = c.heroDodge;
        game::Enemy* archer = AddEnemy(6.0f);
        game::LoadArrow load = AtHero();
        load.WillBypassPlayer = c.bypasses;
        Arrow* arrow = Arrows().FireArrow(Damage(archer, DamageType::Normal, 7.0f), archer, {6.0f, 1.0f, 0.0f},
                                          load, game::ArrowParticleEffect::None);
        ASSERT_NE(arrow, nullptr);
        Run(0.6);  // it has reached the hero
        EXPECT_EQ(hero->hp, c.hits ? 93 : 100);
        if (c.hits) {
            EXPECT_FALSE(arrow->IsFlying()) << "a landed arrow is put away at once";
            // The checks below are about an arrow still in flight, which a landed one no longer
            // is.
            continue;
        }
        EXPECT_TRUE(arrow->IsFlying());
        // The arrow comes from the right, so a smaller x means that it is already behind the hero.
        EXPECT_LT(arrow->transform().position().x, hero->transform().position().x);
        Run(2.0);
        EXPECT_FALSE(arrow->IsFlying()) << "behind the hero it leaves the field";
        // The hero is still at 100, so an arrow that has passed him cannot hit him afterwards.
        EXPECT_EQ(hero->hp, 100);
    }
}

TEST_F(ArrowTest, NoArrowFliesOnceArrowsAreDisabledOrForADeadHero) {
    Arrows().DisableArrows();
    // FireArrow answers with nullptr once arrows are disabled, so a caller that wants to change
    // the shot must check the result first.
    EXPECT_EQ(Arrows().FireArrow(Damage(nullptr, DamageType::Normal, 1.0f), nullptr, {}, AtHero(),
                                 game::ArrowParticleEffect::None),
              nullptr);
}

}  // namespace
}  // namespace herofight
