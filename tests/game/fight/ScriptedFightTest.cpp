// A whole little fight on the road, driven by the physics triggers: a hero stand-in runs, is
// engaged by each enemy in turn, trades hits with it, runs on after its death and ends the run
// at the end chest.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle/EndChest.h"
#include "game/battle/EnemyKinds.h"
#include "game/fight/FightScene.h"
#include "game/levels/Level.h"
#include "game/views/FadeInLevel.h"
#include "game/views/View.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::Enemy;

// Plays a road fight frame by frame and checks it through one shared, time-stamped log. SetUp
// replaces the fixture's hero with a runner who carries two trigger areas; the runner, the enemies
// and the result view all append to the log the test fixture owns. The road has to be built before
// frames are stepped, because overlaps along the x axis decide who meets whom and when. The tests
// then compare the order, counts and times of the entries, so it matters whether an entry is
// written before or after the base call beside it.
struct Event {
    double time;
    std::string what;
};

class FightLog {
public:
    void Add(std::string what) { events.push_back({engine::Time::time(), std::move(what)}); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.what);
        return names;
    }
    // Gives the time of the first entry with exactly this name, or -1 if there is none, so the
    // difference of two times means something only when both entries exist.
    double TimeOf(const std::string& what) const {
        for (const Event& e : events)
            if (e.what == what) return e.time;
        return -1.0;
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.what == what; }));
    }
    std::vector<Event> events;
};

// Notes its hits and its death in the fight's log.
class LoggedEnemy : public Enemy {
public:
    FightLog* log = nullptr;
    // The entry is written before the base call, so whatever the death sets off is logged behind
    // it. The log pointer is used unchecked and must be set before the enemy can die; AddRoadEnemy
    // does that.
    void Die(game::DamageResult& result) override {
        log->Add("dies " + gameObject().name());
        Enemy::Die(result);
    }
};
class LoggedBerserker : public game::Berserker {
public:
    FightLog* log = nullptr;
    void Die(game::DamageResult& result) override {
        log->Add("dies " + gameObject().name());
        Berserker::Die(result);
    }
    void PerformBerserk() override {
        log->Add("berserk " + gameObject().name());
        Berserker::PerformBerserk();
    }
};
class LoggedExploder : public game::Exploder {
public:
    FightLog* log = nullptr;
    // Logging first keeps this entry ahead of the blast, which the hero logs himself when it
    // reaches him.
    void Die(game::DamageResult& result) override {
        log->Add("dies " + gameObject().name());
        Exploder::Die(result);
    }
};

// Runs right until something stops him; strikes the engaged enemy for 10 every half second. A
// death ends the run the way the hero's does: the PvP result at once, the hand-over a second later.
class RunningHero : public HeroStandIn {
public:
    FightLog* log = nullptr;
    float speed = 3.0f;
    // Game time from which the next strike may fall. Starting at 0, it allows a strike on the
    // first engaged frame, so the Soldier's 20 HP are gone half a second after he is engaged. The
    // value carries over from one enemy to the next.
    double nextStrike = 0.0;
    const Enemy* lastEngaged = nullptr;

    RunningHero() {
        // Invoke in Die finds this method by its name, so the two strings must match. The
        // controller is looked up when the delayed call fires, not when it is registered, and may
        // be gone by then.
        RegisterMethod("ShowUI", [] {
            if (auto* c = game::FightController::Instance()) c->ShowUIWhenRunIsDone();
        });
    }
    void OnUpdate() override {
        if (!IsAlive()) return;
        game::FightController* controller = game::FightController::Instance();
        Enemy* engaged = controller->GetFightingOpponent();
        // Only a change of opponent is logged, not each frame of the fight. Null is remembered
        // too, so meeting the same enemy again after a gap would count as a new engagement.
        if (engaged != lastEngaged && engaged != nullptr) log->Add("engaged " + engaged->gameObject().name());
        lastEngaged = engaged;
        if (engaged != nullptr) {
            if (engine::Time::time() >= nextStrike) {
                game::Damage hit(this, game::DamageType::Normal, 10.0f);
                // A dodged strike would change the number needed for a kill, and the tests count
                // strikes exactly.
                hit.IsUndodgeAble = true;
                engaged->TakeDamage(hit);
                log->Add("hero hits " + engaged->gameObject().name());
                nextStrike = engine::Time::time() + 0.5;
                // Clears a killed enemy away at once, so the next frame finds another opponent or
                // none, and with none the hero runs on.
                controller->RemoveDeadOpponents();
            }
            return;
        }
        if (controller->IsStoppedAtLocation) return;
        transform().Translate({speed * engine::Time::deltaTime(), 0.0f, 0.0f});
    }
    void Die(game::DamageResult& result) override {
        log->Add("hero dies");
        Being::Die(result);
        game::FightController::Instance()->SendPvPResult();
        Invoke("ShowUI", 1.0f);
    }
    // A hit without an attacker, such as the late one in the second test, leaves no entry in the
    // log.
    void OnBeforeTakeDamage(game::DamageResult& result, game::Damage& damage) override {
        HeroStandIn::OnBeforeTakeDamage(result, damage);
        if (const game::Being* by = damage.Attacker.Get()) log->Add("hits hero " + by->gameObject().name());
    }
};

class CountingView : public game::View {
public:
    FightLog* log = nullptr;
    void OnOpenView() override { log->Add("fight done view"); }
};

class ScriptedFight : public BattleTest {
public:
    void SetUp() override {
        BattleTest::SetUp();
        // A fixed seed makes each run draw the same random numbers, which the exact counts and
        // times below rely on.
        engine::Random::Shared().InitState(42);
        game::FightScene::SetUpPhysicsLayers();
        // The stand-in from the fixture leaves; a runner takes his place.
        engine::GameObject::Destroy(&hero->gameObject());
        auto* heroObject = engine::GameObject::Create("Runner");
        engine::GameObject::Create("Root", heroObject);
        heroObject->AddComponent<engine::FeedbackPlayer>();
        runner = heroObject->AddComponent<RunningHero>();
        runner->log = &log;
        runner->SetMaxHP(200);
        // The fixture's own handles have to follow to the runner, since the hero they referred to
        // has just been destroyed.
        hero = runner;
        heroRef = runner;
        AddArea<game::FightDetection>("FightDetection", 0.2f, 1.6f);
        AddArea<game::RangeDetection>("RangeDetection", 0.0f, 8.0f);

        auto* level = engine::GameObject::Create("Level")->AddComponent<game::Level>();
        level->locationdID = game::LocationID::Fight_1_1;
        controller->ActiveLevel = level;

        // Holds back each Awake until the scope ends, so the manager wakes with its view in place
        // and the view with its type and log already set.
        engine::ConstructionScope scope;
        auto* views = engine::GameObject::Create("Views");
        views->AddComponent<game::ViewManagerWorld>();
        auto* view = engine::GameObject::Create("FightDoneView", views)->AddComponent<CountingView>();
        view->ViewType = game::ViewType::FightDone;
        view->log = &log;
        game::FadeInLevel::Create(engine::Canvas::Create("Fade")->gameObject());
    }

    // Gives the runner a trigger box that begins `from` units ahead of him; the offset marks its
    // centre. For 0.2 and 1.6 the centre is 1.0 and the box covers 0.2 to 1.8, while the range
    // area covers 0 to 8.
    template <class Area>
    void AddArea(const char* name, float from, float width) {
        auto* area = engine::GameObject::Create(name, &runner->gameObject());
        auto* collider = area->AddComponent<engine::BoxCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetSize({width, 2.0f});
        collider->SetOffset({from + width / 2.0f, 1.0f});
        area->AddComponent<Area>();
    }

    // Kind must have a log field, and x replaces whatever stats.x held. The body is half a unit
    // wide: the Soldier at 6 spans 5.75 to 6.25, so the fight area first touches him when the hero
    // is at 5.75 - 1.8 = 3.95.
    template <class Kind>
    Kind* AddRoadEnemy(const char* name, float x, EnemyStats stats) {
        stats.x = x;
        Kind* enemy = AddEnemy<Kind>(stats);
        enemy->gameObject().SetName(name);
        enemy->log = &log;
        auto* body = enemy->gameObject().template AddComponent<engine::BoxCollider2D>();
        body->SetIsTrigger(true);
        body->SetSize({0.5f, 1.8f});
        body->SetOffset({0.0f, 0.9f});
        return enemy;
    }

    game::EndChest* AddChest(float x) {
        auto* object = engine::GameObject::Create("EndChest");
        object->transform().SetPosition({x, 0.0f, 0.0f});
        auto* body = object->AddComponent<engine::BoxCollider2D>();
        body->SetIsTrigger(true);
        body->SetSize({1.0f, 1.0f});
        body->SetOffset({0.0f, 0.5f});
        return object->AddComponent<game::EndChest>();
    }

    void BuildRoad() {
        AddRoadEnemy<LoggedEnemy>("Soldier", 6.0f, {.hp = 20, .minDamage = 4, .maxDamage = 4});
        AddRoadEnemy<LoggedBerserker>("Berserker", 12.0f, {.hp = 50, .minDamage = 2, .maxDamage = 2, .castValue = 3});
        // Seen from afar, it blows up before the hero reaches it.
        AddRoadEnemy<LoggedExploder>("Exploder", 30.0f, {.hp = 15, .startAttackRate = 0.5f, .continuesMin = 1.0f});
        chest = AddChest(34.0f);
    }

    // Runs until the fight-done view opened, at most a minute of game time.
    void RunToTheEnd() {
        for (int frame = 0; frame < 60 * 60 && log.Count("fight done view") == 0; ++frame) Step(kFrame);
        // The extra three seconds leave time for a second opening of the view, which the count of
        // exactly one would reveal.
        Run(3.0);
    }

    FightLog log;
    RunningHero* runner = nullptr;
    game::EndChest* chest = nullptr;
};

TEST_F(ScriptedFight, TheHeroMeetsEachEnemyInTurnAndTheChestHandsTheRunOver) {
    BuildRoad();
    RunToTheEnd();

    // Only the moments that decide the fight (the hero's strikes are in the log too).
    std::vector<std::string> story;
    // A match at position 0 means the text starts that way, so "hero hits Soldier" is dropped
    // while "hits hero Berserker" stays.
    for (const std::string& what : log.Names()) {
        if (what.rfind("hero hits", 0) != 0) story.push_back(what);
    }
    const std::vector<std::string> expected = {
        "engaged Soldier",   "dies Soldier",         // two strikes of 10 before its first blow
        "engaged Berserker", "berserk Berserker",    // at 30 of its 50 HP
        "hits hero Berserker", "dies Berserker",     // its one blow lands before the fifth strike
        "dies Exploder",     "hits hero Exploder",   // it saw the hero from afar and blew up
        "fight done view"};
    EXPECT_EQ(story, expected);

    EXPECT_EQ(log.Count("hero hits Soldier"), 2);
    EXPECT_EQ(log.Count("hero hits Berserker"), 5);
    // The Soldier dies before he strikes, so the first recorded hit is the Berserker's: damage 2
    // plus its castValue of 3.
    EXPECT_FLOAT_EQ(runner->hits[0].amount, 2.0f + 3.0f) << "the berserker's blow carries its berserk";
    EXPECT_LT(log.TimeOf("dies Soldier"), log.TimeOf("engaged Berserker"));
    EXPECT_NEAR(log.TimeOf("hits hero Exploder") - log.TimeOf("dies Exploder"), 0.1, 0.03) << "a queued blast";
    // The blow takes 5 and the blast 15, leaving 180; one blow of 4 from the Soldier would show
    // here as 176.
    EXPECT_EQ(runner->hp, 200 - 5 - 15);

    ASSERT_TRUE(chest->IsOpen());
    EXPECT_TRUE(controller->IsStoppedAtLocation);
    EXPECT_TRUE(controller->IsRunDone());
    EXPECT_EQ(log.Count("fight done view"), 1);
}

TEST_F(ScriptedFight, AHeroWhoDiesWhileTheChestOpensEndsTheRunOnce) {
    BuildRoad();
    for (int frame = 0; frame < 60 * 60 && !chest->IsOpen(); ++frame) Step(kFrame);
    ASSERT_TRUE(chest->IsOpen());
    const double opened = engine::Time::time();
    // A hit still on its way kills him two seconds into the opening.
    Run(2.0);
    // Its 1000 points far exceed the 180 HP left after the road, so this single hit is sure to
    // kill.
    game::Damage late(nullptr, game::DamageType::Normal, 1000.0f);
    late.IsUndodgeAble = true;
    runner->TakeDamage(late);
    // Runs well past the expected opening at four seconds, so that a second one caused by the
    // chest would be counted too.
    Run(8.0);

    EXPECT_EQ(log.Count("hero dies"), 1);
    EXPECT_EQ(log.Count("fight done view"), 1) << "the death and the chest ask; one view opens";
    EXPECT_NEAR(log.TimeOf("fight done view") - opened, 2.0 + 1.0 + 1.0, 0.1)
        << "the death asked first (a second after it), the fade took one more";
}

}  // namespace
}  // namespace battletest
