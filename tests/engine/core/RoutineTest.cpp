/*
 * Runs coroutines and named delayed calls that belong to components, and checks when they resume,
 * end or die with their owner. The routines append words to their component's log around each
 * co_await; tests start them, advance time with Step and compare the log. StartCoroutine runs a
 * routine up to its first wait, so the log can hold entries before any Step. Coroutines::Count
 * covers all owners, so zero means that nothing was left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine Wait(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds(seconds);
        log.push_back("end");
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real");
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer begin");
        // Inner starts within this call and runs to its own wait. Outer goes on in the same frame
        // in which Inner ends, with no extra frame between them.
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Throws() {
        // Waits first, so that the exception leaves the routine while a frame is resuming it and
        // not inside StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine InnerThrows() {
        co_await NextFrame();
        throw std::runtime_error("inner broke");
    }
    Routine CatchesInner() {
        try {
            // The child's exception comes out of co_await here, so an ordinary catch handles it
            // and it is not logged as a failure.
            co_await InnerThrows();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    Routine Until(bool* flag) {
        // The pointer is read again on later frames, so the caller's bool must outlive the
        // routine.
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Forever() {
        // Has no end of its own: it runs until it is stopped or its owner is deactivated or
        // destroyed.
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        log.push_back(Time::inFixedTimeStep() ? "fixed" : "not fixed");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
    }
};

class RoutineTest : public testsupport::EngineTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenWaitsScaledSeconds) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Wait(1.0f));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
    Step(0.5);
    EXPECT_EQ(r->log.size(), 1u);
    // 0.5 + 0.5 is exactly 1.0 in binary, so the wait ends on this step.
    Step(0.5);
    EXPECT_EQ(r->log.back(), "end");
}

TEST_F(RoutineTest, TheLevelUpPauseNearlyStopsScaledWaitsButNotRealtimeOnes) {
    Runner* r = MakeRunner();
    Time::SetTimeScale(1e-9f);
    r->StartCoroutine(r->Wait(1.0f));
    r->StartCoroutine(r->WaitReal(1.0f));
    // Ten real seconds are only 1e-8 s of scaled time, so the scaled wait still has almost its
    // whole second left.
    for (int i = 0; i < 10; ++i) Step(1.0);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    Step(1.0);
    EXPECT_EQ(r->log.back(), "end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer begin", "inner begin"}));
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(Coroutines::Count(), 0);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndsAloneWhileAParentCanCatchAChild) {
    Runner* r = MakeRunner();
    LogCapture log;
    r->StartCoroutine(r->Throws());
    r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->CatchesInner());
    Step();
    Step();
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_FALSE(log.Contains("inner broke"));
    EXPECT_NE(std::find(r->log.begin(), r->log.end(), "caught inner broke"), r->log.end());
    // Two ticks in two frames: the routine beside the throwing one missed none.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 2);
    // Only Forever is left; the one that threw and the one that caught have both ended.
    EXPECT_EQ(Coroutines::CountOwnedBy(r), 1);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesForGood) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    Step();
    r->gameObject().SetActive(false);
    Step();
    r->gameObject().SetActive(true);
    Step();
    // The single tick is from the first Step; activating the object again does not bring the
    // routine back.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 1);
    EXPECT_EQ(Coroutines::Count(), 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    GameObject::Destroy(&r->gameObject());
    Step();
    Step();
    EXPECT_EQ(Coroutines::Count(), 0);
}

TEST_F(RoutineTest, StopCoroutineAndWaitUntil) {
    Runner* r = MakeRunner();
    bool flag = false;
    Coroutine forever = r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Until(&flag));
    Step();
    r->StopCoroutine(forever);
    // Stopping takes effect at once, without waiting for the next frame.
    EXPECT_FALSE(Coroutines::IsRunning(forever));
    Step();
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 1);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "until"), 0);
    flag = true;
    Step();
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "until"), 1);
}

TEST_F(RoutineTest, APredicateMayStopTheRoutinesItGuards) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    bool armed = false;
    // Once armed, it stops every routine of r, including the one waiting on this very predicate,
    // and then still returns a value to that wait.
    auto stopAll = [r, &armed] {
        if (armed) r->StopAllCoroutines();
        return armed;
    };
    // The captures of a coroutine lambda live in the closure and not in the coroutine's frame, so
    // guarded has to be a named local that outlives the routine.
    auto guarded = [&stopAll]() -> Routine {
        co_await WaitUntil(stopAll);
    };
    r->StartCoroutine(guarded());
    // With one Forever started before the guarded routine and one after it, the stop removes
    // routines on both sides of the one being checked.
    r->StartCoroutine(r->Forever());
    Step();
    ASSERT_EQ(Coroutines::CountOwnedBy(r), 3);
    armed = true;
    Step();
    EXPECT_EQ(Coroutines::Count(), 0);
    // Any tick after this would come from a routine that survived the stop.
    r->log.clear();
    Step();
    EXPECT_TRUE(r->log.empty());
}

TEST_F(RoutineTest, FixedUpdateAndEndOfFrameWaits) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Fixed());
    r->StartCoroutine(r->EndOfFrame());
    Step(0.01);  // shorter than a fixed step: no fixed step this frame
    EXPECT_EQ(r->log, std::vector<std::string>{"end of frame"});
    // The total is now 0.03 s, past the 0.02 s fixed step, so one fixed step runs and resumes the
    // wait.
    Step(0.02);
    EXPECT_EQ(r->log.back(), "fixed");
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Runner* r = MakeRunner();
    r->gameObject().SetActive(false);
    LogCapture log;
    // A refused start gives a handle that tests false.
    EXPECT_FALSE(r->StartCoroutine(r->Forever()));
    EXPECT_EQ(log.Count("inactive"), 1);
}

namespace {
class Caller : public Component {
public:
    int single = 0;
    int repeated = 0;
    // Invoke finds its target by these strings, so they are registered before anyone can ask for
    // them. The lambdas hold this, so a pending call must never run after the component is gone.
    Caller() {
        RegisterMethod("Single", [this] { ++single; });
        RegisterMethod("Repeat", [this] { ++repeated; });
    }
};
}  // namespace

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelledAndRepeat) {
    auto* c = GameObject::Create("caller")->AddComponent<Caller>();
    c->Invoke("Single", 1.0f);
    c->Invoke("Single", 1.0f);
    EXPECT_TRUE(c->IsInvoking("Single"));
    // Cancels every pending call of that name, here both of them.
    c->CancelInvoke("Single");
    EXPECT_FALSE(c->IsInvoking("Single"));
    c->Invoke("Single", 1.0f);
    c->InvokeRepeating("Repeat", 0.5f, 1.0f);
    Step(0.6);
    EXPECT_EQ(c->single, 0);
    EXPECT_EQ(c->repeated, 1);
    // At 1.1 s the call due at 1.0 has run once, so the two cancelled ones did not; the next
    // repeat is due at 1.5.
    Step(0.5);
    EXPECT_EQ(c->single, 1);
    Step(3.0);  // a long frame catches up: calls at 1.5, 2.5, 3.5
    // The clock stands at 4.1 s: the call at 0.5 and the three caught up make 4, and the next
    // would be due at 4.5.
    EXPECT_EQ(c->repeated, 4);
    c->CancelInvoke();
    Step(5.0);
    EXPECT_EQ(c->repeated, 4);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirOwnerAndUnknownNamesAreLogged) {
    auto* c = GameObject::Create("caller")->AddComponent<Caller>();
    c->Invoke("Single", 1.0f);
    GameObject::Destroy(&c->gameObject());
    // The owner goes at the end of this frame, well before its call is due at 1 s.
    Step();
    Step(2.0);  // nothing to call: must not touch the dead component
    auto* d = GameObject::Create("d")->AddComponent<Caller>();
    LogCapture log;
    d->Invoke("Missing", 0.0f);
    // An unknown name is reported by Invoke itself, and nothing is queued for it.
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_FALSE(d->IsInvoking());
}

namespace {
class Owner : public Component {
public:
    bool finished = false;
    // A predicate owning a shared object, named before co_await (see WaitUntil).
    Routine WaitOnShared(std::shared_ptr<bool> flag) {
        // The predicate holds its own share of the bool, which stays alive as long as the wait may
        // read it.
        auto done = [flag] { return *flag; };
        co_await WaitUntil(done);
        auto notYet = [flag] { return !*flag; };
        co_await WaitWhile(notYet);  // already over: goes on at once
        finished = true;
    }
};
}  // namespace

TEST_F(RoutineTest, NamedPredicatesOwningTheirCapturesAreDestroyedOnce) {
    auto* o = GameObject::Create("owner")->AddComponent<Owner>();
    auto flag = std::make_shared<bool>(false);
    o->StartCoroutine(o->WaitOnShared(flag));
    Step();
    EXPECT_FALSE(o->finished);
    *flag = true;
    // One frame is enough for both waits, because the second condition is already false when it is
    // reached.
    Step();
    EXPECT_TRUE(o->finished);
    // A higher count would mean a copy was never destroyed; destroying one twice would release the
    // test's own share too early.
    EXPECT_EQ(flag.use_count(), 1) << "the routine's copies are gone";
}
