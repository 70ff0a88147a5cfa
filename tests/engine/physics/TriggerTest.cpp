/*
 * Trigger enter and exit callbacks are checked by what they write to a shared log. Each Box
 * carries a logger, a fixed step compares which colliders overlap, and the log then shows who
 * heard what, and in which order. Since all loggers write to one list, the order between objects
 * is tested too. Tests clear the log between phases so that later checks see only new events.
 * Later tests change or destroy objects from inside a callback, while the round of callbacks is
 * still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Writes every trigger callback its object hears to a shared log.
class TriggerLog : public Component {
public:
    // Keeps the pointer without owning it; the list belongs to the fixture.
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Record("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider2D& other) {
        // An entry names the listener first: "hero enter enemy" was heard by the hero.
        log_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>* log_;
};

class TriggerTest : public testsupport::EngineTest {
protected:
    // A box at x with a logger; a trigger when asked.
    GameObject* Box(const std::string& name, float x, bool trigger, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({x, 0, 0});
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(trigger);
        go->AddComponent<TriggerLog>(&log);
        return go;
    }
    // One frame holding exactly one fixed step.
    void FixedStep() { Step(0.02); }

    std::vector<std::string> log;
};

}  // namespace

TEST_F(TriggerTest, EnterAndExitReachBothObjectsOnceEach) {
    auto* hero = Box("hero", 0, true);
    auto* enemy = Box("enemy", 5, false);
    FixedStep();
    // The boxes are 4 apart at their nearest edges, so the first step has nothing to report.
    EXPECT_TRUE(log.empty());

    enemy->transform().SetPosition({0.5f, 0, 0});
    // Three steps with the overlap unchanged: only the first reports it, and staying inside adds
    // no further entries.
    FixedStep();
    FixedStep();
    FixedStep();
    // Pairs are told in creation order: the older collider's object hears first.
    EXPECT_EQ(log, (std::vector<std::string>{"hero enter enemy", "enemy enter hero"}));

    log.clear();
    // The enemy now covers x = 2.5 to 3.5, clear of the hero's edge at 0.5. The second step makes
    // sure that the exit is not repeated.
    enemy->transform().SetPosition({3, 0, 0});
    FixedStep();
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"hero exit enemy", "enemy exit hero"}));
    (void)hero;
}

TEST_F(TriggerTest, PairsAreFoundOnFixedStepsOnly) {
    Box("hero", 0, true);
    Box("enemy", 0.5f, false);
    Step(0.01);  // no fixed step yet
    EXPECT_TRUE(log.empty());
    // Frame time adds up: two frames of 0.01 make the 0.02 that one fixed step needs.
    Step(0.01);
    EXPECT_EQ(log.size(), 2u);
}

// A pair counts only if at least one side is a trigger, however far the boxes overlap.
TEST_F(TriggerTest, TwoSolidCollidersNeverTrigger) {
    Box("a", 0, false);
    Box("b", 0.5f, false);
    FixedStep();
    EXPECT_TRUE(log.empty());
}

// An overlap needs some width. One box ends at x = 0.5 and the other begins there, which leaves
// none.
TEST_F(TriggerTest, TouchingEdgesDoNotOverlap) {
    Box("a", 0, true);
    Box("b", 1, false);  // unit boxes meeting at x = 0.5
    FixedStep();
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ExitOnDeactivateDisableAndDestroy) {
    struct Case {
        const char* name;
        void (*end)(GameObject* enemy);
    };
    const Case cases[] = {
        {"deactivate", [](GameObject* e) { e->SetActive(false); }},
        {"disable collider", [](GameObject* e) { e->GetComponent<Collider2D>()->SetEnabled(false); }},
        {"destroy", [](GameObject* e) { GameObject::Destroy(e); }},
        {"destroy collider", [](GameObject* e) { GameObject::Destroy(e->GetComponent<Collider2D>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture sets up the world once per test, not once per row. Without the reset the
        // objects of the previous row would still be there and form pairs with the new ones. The
        // log belongs to the test and has to be cleared separately.
        Application::ResetForTests();
        log.clear();
        Box("hero", 0, true);
        auto* enemy = Box("enemy", 0.5f, false);
        FixedStep();
        ASSERT_EQ(log.size(), 2u);
        log.clear();

        // Turns false once the object is gone, whereas the plain pointer would dangle and must not
        // be used to check.
        Ref<GameObject> enemyRef(enemy);
        c.end(enemy);
        Step(0.0);  // runs the end of the frame, where destroys happen
        FixedStep();
        FixedStep();
        // Compares the whole name, so "destroy collider" does not count: there the object lives on
        // and still hears its own exit.
        const bool destroyed = std::string(c.name) == "destroy";
        if (destroyed) {
            EXPECT_FALSE(enemyRef);
            // The dying object hears nothing; the survivor hears it leave.
            EXPECT_EQ(log, (std::vector<std::string>{"hero exit enemy"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"hero exit enemy", "enemy exit hero"}));
        }
    }
}

TEST_F(TriggerTest, ReactivatedColliderEntersAgain) {
    Box("hero", 0, true);
    auto* enemy = Box("enemy", 0.5f, false);
    FixedStep();
    enemy->SetActive(false);
    // Lets the exit be reported while the enemy is off, and the clear below drops it. The pair has
    // then ended, so the same overlap counts as a new enter after reactivation.
    FixedStep();
    log.clear();
    enemy->SetActive(true);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"hero enter enemy", "enemy enter hero"}));
}

TEST_F(TriggerTest, CollisionMatrixBlocksAPairAndEndsItWhenALayerChanges) {
    Layers::Define(8, "Enemy");
    Layers::Define(9, "DeadEnemy");
    Layers::Define(10, "Detection");
    Physics2D::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9)) << "the matrix is symmetric";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));

    Box("fight", 0, true, 10);
    // Covers x = -0.3 to 0.7 and so lies well inside the fight area; only the matrix keeps it out
    // of the log.
    auto* corpse = Box("corpse", 0.2f, false, 9);
    auto* enemy = Box("enemy", 0.4f, false, 8);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"fight enter enemy", "enemy enter fight"}));

    // A dying enemy moves to the dead layer: the fight area lets it go.
    log.clear();
    // Nobody moves here. The pair ends because the next fixed step looks at the layers again and
    // not just at the positions.
    enemy->SetLayer(9);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"fight exit enemy", "enemy exit fight"}));
    (void)corpse;
}

// The matrix belongs to the engine as a whole and not to an object, so an ignored pair left behind
// would change the outcome of later tests.
TEST_F(TriggerTest, MatrixIsRestoredByTheTestReset) {
    Physics2D::IgnoreLayerCollision(3, 4);
    Application::ResetForTests();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
}

TEST_F(TriggerTest, ChildCollidersOfOneBodyNeverMeetEachOther) {
    auto* hero = GameObject::Create("hero");
    hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    hero->AddComponent<BoxCollider2D>();
    hero->AddComponent<TriggerLog>(&log);
    // The child has no body of its own and counts as part of the hero's. Both boxes lie at the
    // origin, so only this shared body keeps them from forming a pair.
    auto* sight = GameObject::Create("sight", hero);
    sight->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    sight->AddComponent<TriggerLog>(&log);
    FixedStep();
    EXPECT_TRUE(log.empty());

    Box("enemy", 0.5f, false);
    FixedStep();
    // The hero's solid box overlaps the enemy too, but two solids never trigger. The hero's logger
    // also stays silent: the event goes to the object that holds the trigger, not to the one that
    // holds the body.
    EXPECT_EQ(log, (std::vector<std::string>{"sight enter enemy", "enemy enter sight"}));
}

TEST_F(TriggerTest, ScaledParentScalesTheTriggerArea) {
    auto* hero = GameObject::Create("hero");
    hero->transform().SetLocalScale({2, 2, 1});
    auto* area = GameObject::Create("area", hero);
    auto* box = area->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetOffset({1, 0});
    area->AddComponent<TriggerLog>(&log);
    // The parent's scale of 2 applies to both offset and size: the centre moves from 1 to 2 and
    // the side grows from 1 to 2, giving x = 1 to 3 and y = -1 to 1. Unscaled, the area would end
    // at 1.5, out of the enemy's reach.
    EXPECT_EQ(box->bounds(), Rect(1, -1, 2, 2));

    Box("enemy", 3.4f, false);  // reaches back to 2.9: inside the scaled area
    FixedStep();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, CirclesOverlapByDistanceNotByBounds) {
    auto* a = GameObject::Create("a");
    a->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    a->AddComponent<TriggerLog>(&log);
    auto* b = GameObject::Create("b");
    // The distance is sqrt(0.64 + 0.64), about 1.13, which is more than the two radii together. At
    // 0.6 it drops to sqrt(0.72), about 0.85, and the circles meet.
    b->transform().SetPosition({0.8f, 0.8f, 0});  // bounds overlap, circles 1.13 apart
    b->AddComponent<CircleCollider2D>();
    b->AddComponent<TriggerLog>(&log);
    FixedStep();
    EXPECT_TRUE(log.empty());
    b->transform().SetPosition({0.6f, 0.6f, 0});  // 0.85 apart
    FixedStep();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, CallbackThatDeactivatesTheOtherSideIsSafe) {
    // An arrow reaching the rear edge is switched off inside the enter callback.
    class Deactivator : public Component {
    public:
        void OnTriggerEnter2D(Collider2D& other) override { other.gameObject().SetActive(false); }
    };
    auto* edge = GameObject::Create("edge");
    edge->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    // Added before the logger, so the arrow is already off when the edge's logger gets its enter
    // call. The logger is called all the same.
    edge->AddComponent<Deactivator>();
    edge->AddComponent<TriggerLog>(&log);
    auto* arrow = Box("arrow", 0.3f, false);
    FixedStep();
    EXPECT_FALSE(arrow->activeSelf());
    // The edge's logger hears the whole enter round before the exit; the arrow, switched off
    // before its turn, hears neither.
    EXPECT_EQ(log, (std::vector<std::string>{"edge enter arrow", "edge exit arrow"}));
    // Enter and exit both came within the single step above; another step finds no pair left to
    // end.
    FixedStep();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, DestroyImmediateInsideACallbackIsSafe) {
    class Eraser : public Component {
    public:
        void OnTriggerEnter2D(Collider2D& other) override {
            // Destroys at once, not at the end of the frame, so the object vanishes while the step
            // is still working through its pairs.
            World::Get().DestroyImmediate(&other.gameObject());
        }
    };
    auto* area = GameObject::Create("area");
    area->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    area->AddComponent<Eraser>();
    Box("first", 0.1f, false);
    Box("second", 0.2f, false);
    FixedStep();
    FixedStep();
    // Only the area is left: losing the first box in mid-round did not keep the second from being
    // found and erased.
    EXPECT_EQ(World::Get().LiveObjectCount(), 1u);
}

TEST_F(TriggerTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    class Thrower : public Component {
    public:
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("broken handler"); }
    };
    // Has to exist before the step, as the message is logged while the callbacks run.
    LogCapture capture;
    auto* hero = Box("hero", 0, true);
    hero->AddComponent<Thrower>();
    Box("enemy", 0.5f, false);
    FixedStep();
    EXPECT_TRUE(capture.Contains("broken handler"));
    // One entry each from the hero's and the enemy's logger: the exception stops neither the other
    // components of its own object nor the other side of the pair.
    EXPECT_EQ(log.size(), 2u);
}
