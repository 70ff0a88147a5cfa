// The fight controller: who the hero is engaged with, the area operations skills use, and the
// once-only end of a run.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/DamageQueue.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle/EnemyKinds.h"
#include "game/hero/Party.h"
#include "game/levels/LevelLocation.h"
#include "game/views/FadeInLevel.h"
#include "game/views/View.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::Enemy;

// Notes what reached it.
class NotingEnemy : public Enemy {
public:
    // The three lists grow together, one entry per hit, so the same index in each describes the
    // same hit.
    std::vector<bool> silentHits;
    std::vector<float> amounts;
    std::vector<game::Being*> attackers;
    // Records the hit as it arrives, before the base class handles it, then passes it on so that
    // HP still drops as for a plain enemy.
    void OnBeforeTakeDamage(game::DamageResult& result, game::Damage& damage) override {
        silentHits.push_back(damage.SkipSound);
        amounts.push_back(damage.Amount);
        attackers.push_back(damage.Attacker.Get());
        Enemy::OnBeforeTakeDamage(result, damage);
    }
};

class CountingStop : public game::LevelLocation {
public:
    int continues = 0;
    void OnPressContinue() override { ++continues; }
};

class CountingView : public game::View {
public:
    int opened = 0;
    void OnOpenView() override { ++opened; }
};

// Builds the colliders and views that only some tests need. A test that leaves out the fight area
// engages enemies purely through its own controller calls.
class FightControl : public BattleTest {
public:
    // The hero's melee reach: from 0.2 to 1.8 on the road.
    void AddFightArea() {
        // The area is a child of the hero, so it moves with him. Centre 1.0 and half width 0.8
        // give the reach of 0.2 to 1.8.
        auto* area = engine::GameObject::Create("FightDetection", &hero->gameObject());
        auto* collider = area->AddComponent<engine::BoxCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetSize({1.6f, 2.0f});
        collider->SetOffset({1.0f, 1.0f});
        area->AddComponent<game::FightDetection>();
    }
    template <class Kind = Enemy>
    Kind* AddBodiedEnemy(float x) {
        // The body is 0.5 wide and centred on the enemy, so an enemy at 1.5 covers 1.25 to 1.75
        // and lies within the reach, while one at 6.0 starts at 5.75 and lies far outside it.
        Kind* enemy = AddEnemy<Kind>({.x = x});
        auto* body = enemy->gameObject().template AddComponent<engine::BoxCollider2D>();
        body->SetIsTrigger(true);
        body->SetSize({0.5f, 1.8f});
        body->SetOffset({0.0f, 0.9f});
        return enemy;
    }
    CountingView* AddFightDoneView() {
        engine::ConstructionScope scope;  // the manager registers its children when it wakes
        auto* views = engine::GameObject::Create("Views");
        views->AddComponent<game::ViewManagerWorld>();
        auto* view = engine::GameObject::Create("FightDoneView", views)->AddComponent<CountingView>();
        // Set while the construction scope is still open, so the manager finds the view with its
        // type already in place.
        view->ViewType = game::ViewType::FightDone;
        return view;
    }
};

TEST_F(FightControl, ASecondEnemyIsRefusedWhileOneIsEngagedAndTheFirstLeavingAliveEndsTheEngagement) {
    Enemy* first = AddEnemy({});
    Enemy* second = AddEnemy({.x = 3.0f});
    Step(kFrame);
    // Capture starts before both calls, so the count of exactly one error also shows that engaging
    // the first enemy logged nothing.
    engine::LogCapture log;
    controller->AddFightOpponent(first);
    controller->AddFightOpponent(second);
    EXPECT_EQ(controller->GetFightingOpponent(), first);
    EXPECT_EQ(log.Count("Already Fighting!", engine::LogLevel::Error), 1);
    EXPECT_TRUE(controller->IsFightingOpponent(first));
    EXPECT_FALSE(controller->IsFightingOpponent(second));

    // Asking to remove an enemy that was refused must leave the engagement as it was; the last
    // removal below names the engaged one and does end it.
    controller->RemoveFightOpponent(second);
    EXPECT_EQ(controller->GetFightingOpponent(), first) << "only the engaged one ends it";
    controller->RemoveDeadOpponents();
    EXPECT_EQ(controller->GetFightingOpponent(), first) << "it is alive";
    controller->RemoveFightOpponent(first);
    EXPECT_FALSE(controller->OpponentInFront());
}

TEST_F(FightControl, AnEnemyRefusedWhileAnotherWasEngagedIsEngagedWhenThatOneFalls) {
    AddFightArea();
    Enemy* first = AddBodiedEnemy(0.8f);
    Enemy* second = AddBodiedEnemy(1.5f);
    // Two frames give physics time to find the overlaps before the engagement is checked.
    Step(kFrame);
    Step(kFrame);
    ASSERT_EQ(controller->GetFightingOpponent(), first);
    EXPECT_TRUE(second->IsAttackingCharacter) << "its attack loop started when it came into reach";

    // The second enemy has been inside the area all along, so no new entry will announce it. The
    // controller has to pick it up itself once the dead one is removed.
    first->InstaDie(SkillID::None, false, false);
    controller->RemoveDeadOpponents();  // the end of the hero's attack
    EXPECT_EQ(controller->GetFightingOpponent(), second) << "the hero must not run through it";

    // Likewise when the engaged one is pushed out of reach alive.
    Enemy* third = AddBodiedEnemy(1.2f);
    Step(kFrame);
    Step(kFrame);
    // At 6.0 the second enemy is out of the area but alive, so this handover runs without a death
    // and without a call to RemoveDeadOpponents.
    second->transform().SetPosition({6.0f, 0.0f, 0.0f});
    Step(kFrame);
    Step(kFrame);
    EXPECT_EQ(controller->GetFightingOpponent(), third);
}

TEST_F(FightControl, TheFightAreaStartsMeleeEnemiesAndTheRangeAreaTheOnesThatSeeFromAfar) {
    AddFightArea();
    auto* range = engine::GameObject::Create("RangeDetection", &hero->gameObject());
    auto* wide = range->AddComponent<engine::BoxCollider2D>();
    wide->SetIsTrigger(true);
    // Width 8 around an offset of 4 covers 0 to 8, so enemies at 6.0 and 6.5 are in range but well
    // beyond the melee reach of 1.8.
    wide->SetSize({8.0f, 2.0f});
    wide->SetOffset({4.0f, 1.0f});
    range->AddComponent<game::RangeDetection>();

    auto* archer = AddBodiedEnemy<game::Archer>(6.0f);
    Step(kFrame);
    Step(kFrame);
    EXPECT_TRUE(archer->IsAttackingCharacter) << "seen from afar";
    EXPECT_FALSE(controller->OpponentInFront()) << "but engaged only in reach";

    Enemy* melee = AddBodiedEnemy(6.5f);
    Step(kFrame);
    Step(kFrame);
    // This enemy stands in the range area just as the archer does, so being seen from afar is not
    // enough for a plain enemy; only the move to 1.0 starts it.
    EXPECT_FALSE(melee->IsAttackingCharacter);
    melee->transform().SetPosition({1.0f, 0.0f, 0.0f});
    Step(kFrame);
    Step(kFrame);
    EXPECT_TRUE(melee->IsAttackingCharacter);
    EXPECT_EQ(controller->GetFightingOpponent(), melee);
}

TEST_F(FightControl, AHitOnTheWholeLevelAtOnceSilencesTheLastOnesAndShowsItsEffectOnSeven) {
    auto* particles = engine::GameObject::Create("Particles")->AddComponent<game::BattleParticleManager>();
    std::vector<NotingEnemy*> enemies;
    // Ten enemies stand from 2.0 to 25.4, more than the five that keep their sound and the seven
    // that get an effect, so both limits show.
    for (int i = 0; i < 10; ++i) enemies.push_back(AddEnemy<NotingEnemy>({.x = 2.0f + 2.6f * i, .hp = 100}));
    Step(kFrame);
    game::Damage damage(hero, game::DamageType::Normal, 10.0f);
    // The results are checked with no frame in between, so every hit has to land inside this call.
    controller->DealDamageToAllEnemiesOnThisLevelNotQueued(damage);
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(enemies[i]->silentHits.size(), 1u) << "all at once, far ones too";
        // Enemies 0 to 4 are hit with sound, 5 to 9 silently; the damage of 10 is the same for all
        // ten.
        EXPECT_EQ(enemies[i]->silentHits[0], i >= 5);
        EXPECT_EQ(enemies[i]->hp, 90);
    }
    EXPECT_EQ(particles->PoolSize(game::ParticleType::HitAll), 7u);
    // The damage is passed by reference and the test never sets this flag, so the call marks the
    // caller's own object.
    EXPECT_TRUE(damage.IsUndodgeAble);
}

TEST_F(FightControl, OneTargetsFearDoesNotGrowTheHitOnTheNext) {
    auto* fearful = AddEnemy<NotingEnemy>({.hp = 100});
    auto* next = AddEnemy<NotingEnemy>({.x = 4.0f, .hp = 100});
    Step(kFrame);
    fearful->beingStatusEffects->AddEffect(
        std::make_shared<game::effects::FearStatusEffect>(2.0f, "Skill_Fear", SkillID::None));
    game::Damage damage(hero, game::DamageType::Normal, 10.0f);
    controller->DealDamageToAllEnemiesOnThisLevelNotQueued(damage);
    // Fear turns the hit of 10 into 20, leaving 80. If the enlarged amount stayed in the shared
    // damage, the next enemy would lose 20 too instead of ending at 90.
    EXPECT_EQ(fearful->hp, 80);
    EXPECT_EQ(next->hp, 90);
}

TEST_F(FightControl, ExecutionsTakeTheFirstInSightAndSkipThoseAnEarlierKillAlreadyTook) {
    Enemy* a = AddEnemy({.x = 2.0f});
    Enemy* b = AddEnemy({.x = 4.0f});
    Enemy* c = AddEnemy({.x = 6.0f});
    Enemy* far = AddEnemy({.x = 20.0f});
    Step(kFrame);
    // The first execution's kill hook kills the second target itself.
    skills->OnPerform(SkillID::KillHeal, [b](game::BattleContext&) {
        // The kill of b runs this hook again, so the check keeps the hook from killing b a second
        // time from within its own death.
        if (b->IsAlive() && !b->IsDying()) b->InstaDie(SkillID::None, false, false);
    });
    // Two are asked for, and a and b are picked. By the time b's turn comes, a's hook has already
    // killed it; b is skipped and c is not taken in its place.
    controller->ExecuteRandomEnemies(2, SkillID::None);
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(b->IsAlive());
    EXPECT_TRUE(c->IsAlive()) << "the first two in sight were chosen";
    EXPECT_TRUE(far->IsAlive());
    EXPECT_EQ(skills->Performed(SkillID::KillHeal), 2) << "one kill each, none twice";
}

TEST_F(FightControl, AreaHitsSkipTheEngagedOrTheFallenAsAsked) {
    auto* engaged = AddEnemy<NotingEnemy>({.hp = 100});
    auto* behind = AddEnemy<NotingEnemy>({.x = 4.0f, .hp = 100});
    auto* gone = AddEnemy<NotingEnemy>({.x = 6.0f, .hp = 100});
    Step(kFrame);
    behind->dodgeChanceMelee = 0.0f;  // these hits can be dodged
    // Engaged by hand, so both area operations below have a first enemy to leave out.
    controller->AddFightOpponent(engaged);
    gone->InstaDie(SkillID::None, false, false);
    int landed = 0;
    // Of the three enemies, one is engaged and one is dead, so this hit of 7 and the following one
    // of 3 can both reach only the enemy behind.
    controller->DealDamageToAllEnemiesInSightButNotFirst(7, {SkillID::HitCarriesToNext},
                                                         [&landed](game::DamageResult&, game::Being&) { ++landed; });
    controller->DealDamageToEnemyBehindEnemyWeAreFighting(game::Damage(hero, game::DamageType::Normal, 3.0f));
    // These hits are not expected at once as in the whole-level test; a second of game time lets
    // both land, in the order they were sent.
    Run(1.0);
    EXPECT_TRUE(engaged->amounts.empty());
    EXPECT_EQ(behind->amounts, (std::vector<float>{7.0f, 3.0f}));
    EXPECT_TRUE(gone->amounts.empty());
    // The callback belongs to the hit of 7 alone, so the hit of 3 does not raise the count.
    EXPECT_EQ(landed, 1);
}

TEST_F(FightControl, AReflectionSendsAnUndodgeableHitOfTheHeroWithTheIncomingAmount) {
    auto* attacker = AddEnemy<NotingEnemy>({.hp = 100});
    Step(kFrame);
    // The enemy is the attacker of the incoming hit, so a reflection has to swap the roles: the
    // enemy receives it and the hero becomes its attacker.
    game::Damage incoming(attacker, game::DamageType::Normal, 12.0f);
    controller->ReflectDamage(incoming, SkillID::ReflectSmallDamage, false);
    controller->ReflectDamage(incoming, SkillID::ReflectSmallDamage, true);  // the only one in sight
    Run(1.0);
    ASSERT_EQ(attacker->amounts.size(), 2u);
    EXPECT_EQ(attacker->amounts, (std::vector<float>{12.0f, 12.0f}));
    EXPECT_EQ(attacker->attackers[0], hero);
    EXPECT_FLOAT_EQ(incoming.Amount, 12.0f) << "the incoming hit is not changed";

    // The third argument excludes the attacker, the only enemy there is, so no target is left and
    // the call returns null.
    EXPECT_EQ(controller->DealDamageToRandomEnemy(incoming, nullptr, attacker), nullptr) << "nobody else in sight";
    controller->DealThornDamage(5.0f, nullptr, SkillID::None);  // nothing, no crash
}

TEST_F(FightControl, InteractRunsThePendingActionOnceElseTheStopsContinue) {
    auto* stop = engine::GameObject::Create("Stop")->AddComponent<CountingStop>();
    int actions = 0;
    controller->InteractButtonAction = [&actions] { ++actions; };
    controller->SetActiveChestLocationEvent(stop);
    // One press runs the action and clears it without touching the stop. The stop continues only
    // when it is opened directly afterwards.
    controller->OnPressInteractButton();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(stop->continues, 0) << "the action takes the stop's place";
    EXPECT_FALSE(controller->InteractButtonAction) << "used up";
    controller->OpenActiveChestEvent();
    EXPECT_EQ(stop->continues, 1);

    // With the action used up and no location set, nothing is left to interact with, so the call
    // only logs its error.
    controller->activeLeveLocationEvent = nullptr;
    engine::LogCapture log;
    controller->Interact();
    EXPECT_EQ(log.Count("No location to interact with and InteractButtonAction is null", engine::LogLevel::Error), 1);
}

TEST_F(FightControl, TheFightAreaCountsTheStopsTheHeroReachesAndStopsHim) {
    AddFightArea();
    // The party is shared by the whole process, so its stop counts are cleared before the test and
    // again after it, or they would carry over between tests.
    game::Party::Instance().ResetForTests();
    auto* object = engine::GameObject::Create("Stop");
    object->transform().SetPosition({1.0f, 0.0f, 0.0f});
    auto* body = object->AddComponent<engine::BoxCollider2D>();
    body->SetIsTrigger(true);
    auto* stop = object->AddComponent<CountingStop>();
    // Set before the first frame, so the stop is counted under this type when the area reaches it.
    stop->Type = game::LevelLocationType::Smith;
    Step(kFrame);
    Step(kFrame);
    // Two frames passed with the stop inside the area, yet it is counted once: the count follows
    // reaching a stop, not standing at it.
    EXPECT_EQ(game::Party::Instance().GetLevelLocationCount(game::LevelLocationType::Smith), 1);
    EXPECT_TRUE(controller->IsStoppedAtLocation);
    EXPECT_EQ(controller->activeLeveLocationEvent.Get(), stop);
    game::Party::Instance().ResetForTests();
}

TEST_F(FightControl, ARunEndsOnceWhoeverAsksAgain) {
    CountingView* view = AddFightDoneView();
    auto* canvas = engine::Canvas::Create("Fade");
    // The fade delays the view, which leaves a gap in which the run has ended but nothing is open
    // yet. The repeated calls below fall into that gap.
    game::FadeInLevel::Create(canvas->gameObject());
    Step(kFrame);
    controller->ShowUIWhenRunIsDone();
    controller->SendPvPResult();
    Run(0.5);
    controller->ShowUIWhenRunIsDone();  // the other end of the run, a moment later
    controller->OpenFightDoneView();
    controller->SendPvPResult();
    EXPECT_EQ(view->opened, 0) << "the screen fades to black first";
    Run(1.0);
    EXPECT_EQ(view->opened, 1);
    // A second opening scheduled by one of the repeated calls would show up within these extra
    // seconds.
    Run(5.0);
    EXPECT_EQ(view->opened, 1);
    EXPECT_TRUE(controller->IsRunDone());
}

TEST_F(FightControl, AClosingStopsFightDoneViewEndsTheRunSoALaterDeathHandsNothingOver) {
    CountingView* view = AddFightDoneView();
    Step(kFrame);
    // No fade is created in this test. The direct opening must mark the run as done by itself, so
    // that the later request is turned away with a log entry and the view stays at one opening.
    controller->OpenFightDoneView();  // the closing stop of a story level
    EXPECT_TRUE(controller->IsRunDone());
    engine::LogCapture log;
    controller->ShowUIWhenRunIsDone();  // the hero's death a moment later
    Run(2.0);
    EXPECT_EQ(view->opened, 1);
    EXPECT_TRUE(log.Contains("The run has already ended"));
}

}  // namespace
}  // namespace battletest
