/*
 * Checks how sequences lay out tweens, callbacks and pauses on one timeline and play them back.
 * Tests build a sequence by chaining calls, advance it with Step() and compare the position of one
 * object, or a log of callback names, with values worked out by hand. Building has to be finished
 * before the first step, because a started sequence refuses changes and a started tween cannot be
 * placed. Once placed, a tween is driven by its sequence, which also decides when it loops, pauses
 * or is killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using tweentest::Tint;

namespace {

class SequenceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = GameObject::Create("a");
    }
    float X() const { return a->transform().position().x; }
    std::function<void()> Note(std::string what) {
        // The text is captured by copy, so the callback can outlive this call; the log is reached
        // through the fixture.
        return [this, what] { log.push_back(what); };
    }

    GameObject* a = nullptr;
    std::vector<std::string> log;
};

Tween LinearX(GameObject* o, float x, float duration) {
    // Linear makes x proportional to time, so the expected values below can be worked out
    // directly; the default ease would bend them.
    return Tween::MoveX(*o, x, duration).SetEase(Ease::Linear);
}

}  // namespace

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    auto* tint = a->AddComponent<Tint>();
    auto seq = Sequence::Create()
                   .Append(LinearX(a, 1, 1))                                          // 0 .. 1
                   .Join(Tween::Scale(*a, 2.0f, 1).SetEase(Ease::Linear))             // 0 .. 1
                   .Append(LinearX(a, 3, 1))                                          // 1 .. 2, from 1
                   .Insert(0.5f, Tween::Fade(*tint, 0, 0.5f).SetEase(Ease::Linear));  // 0.5 .. 1
    // The duration is where the last tween ends; the joined and inserted ones lie within the first
    // second and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Step(0.25);
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.25f);
    EXPECT_EQ(tint->color.a, 1.0f) << "the inserted fade has not started";
    Step(0.5);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    // At 0.75 s the fade is (0.75 - 0.5) / 0.5 = half done.
    EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
    Step(0.5);
    // At 1.25 s a quarter of the way from 1 to 3 gives 1.5.
    EXPECT_FLOAT_EQ(X(), 1.5f) << "the second move starts where the first ended";
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2.0f);
    EXPECT_EQ(tint->color.a, 0.0f);
    EXPECT_TRUE(seq.IsActive());
    Step(0.75);
    EXPECT_EQ(X(), 3.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbacksAndCompletionsRunInTimelineOrderEvenInOneLongFrame) {
    // A 5 s frame jumps past the whole 2 s timeline at once, yet must give the same order as small
    // frames.
    for (double frame : {5.0, 1.0 / 60.0}) {
        SCOPED_TRACE(frame);
        log.clear();
        // Both passes share the object, so it goes back to the origin.
        a->transform().SetPosition({});
        Sequence::Create()
            .InsertCallback(0, Note("at 0"))
            .Append(LinearX(a, 1, 1).OnComplete(Note("first done")))
            .AppendCallback(Note("after first"))
            .InsertCallback(0.5f, Note("at 0.5"))
            .Append(LinearX(a, 2, 1).OnComplete(Note("second done")))
            .AppendCallback(Note("end"))
            .OnComplete(Note("sequence done"));
        // Stops once all seven entries are in; the cap of 400 frames keeps a lost callback from
        // hanging the test.
        for (int i = 0; i < 400 && log.size() < 7; ++i) Step(frame);
        // At the shared time of 1 s a tween's own completion comes before the callback appended
        // after it, and the sequence's OnComplete comes last of all.
        EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.5", "first done", "after first", "second done",
                                                 "end", "sequence done"}));
        EXPECT_EQ(X(), 2.0f);
    }
}

TEST_F(SequenceTest, AppendIntervalAndChildDelayTakeTimelineSpace) {
    auto seq = Sequence::Create()
                   .Append(LinearX(a, 1, 1))
                   .AppendInterval(0.5f)
                   .Append(LinearX(a, 2, 0.5f).SetDelay(0.25f));
    // 1 for the first move, 0.5 for the interval, then 0.25 of delay and 0.5 of movement.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    Step(1.25);
    EXPECT_EQ(X(), 1.0f);
    Step(0.5);
    EXPECT_EQ(X(), 1.0f) << "the delay of the last move counts from its place";
    Step(0.25);
    // The last move starts at 1.75 s, so at 2 s it is half way from 1 to 2.
    EXPECT_FLOAT_EQ(X(), 1.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksAgain) {
    int calls = 0;
    auto seq = Sequence::Create()
                   .Append(LinearX(a, 2, 1))
                   .AppendCallback([&] { ++calls; })
                   .SetLoops(2, LoopType::Restart);
    // This step crosses the loop boundary at 1 s, where the callback sits, and goes half a second
    // into the second loop.
    Step(1.5);
    EXPECT_FLOAT_EQ(X(), 1.0f) << "the second loop starts from the beginning";
    EXPECT_EQ(calls, 1);
    Step(0.5);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwardAndPassCallbacksBothWays) {
    std::vector<float> seen;
    auto seq = Sequence::Create()
                   .Append(LinearX(a, 2, 1))
                   .InsertCallback(0.25f, [&] { seen.push_back(X()); })
                   .SetLoops(2, LoopType::Yoyo);
    // One step runs to 1.5 s, past the callback at 0.25 s. It still sees x = 0.5, so the timeline
    // is brought to the callback's own time before it is called. The way back passes it at 1.75 s.
    Step(1.5);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    Step(0.5);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.5f})) << "once on the way out, once on the way back";
}

TEST_F(SequenceTest, NestedSequenceRestartsWithItsParent) {
    // Placed in the outer sequence, the inner one fills 0 to 1 s and the y move 1 to 2 s, so one
    // outer loop lasts 2 s.
    auto inner = Sequence::Create().Append(LinearX(a, 1, 0.5f)).Append(LinearX(a, 2, 0.5f));
    auto outer =
        Sequence::Create().Append(inner).Append(Tween::MoveY(*a, 1, 1).SetEase(Ease::Linear)).SetLoops(2);
    Step(0.75);
    EXPECT_FLOAT_EQ(X(), 1.5f);
    Step(1.5);  // 2.25: a quarter into the second loop, half way through the first move
    EXPECT_FLOAT_EQ(X(), 0.5f);
    // The new loop has put y back to zero even though its move has not begun again.
    EXPECT_EQ(a->transform().position().y, 0.0f);
    Step(2.0);
    EXPECT_EQ(a->transform().position(), Vec3(2, 1, 0));
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatIsInIt) {
    bool childKilled = false;
    auto child = LinearX(a, 1, 1).OnKill([&] { childKilled = true; });
    auto seq = Sequence::Create().Append(child);
    Step(0.5);
    // Both calls are ignored: the child keeps running and stands at 0.75 after the next step.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive()) << "a placed tween is controlled through its sequence";
    Step(0.25);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(childKilled);
    // The kill takes effect at once, with no further step, and includes the child.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, KillCompletingRunsEverythingLeft) {
    int calls = 0;
    auto seq =
        Sequence::Create().Append(LinearX(a, 1, 1)).AppendCallback([&] { ++calls; }).Append(LinearX(a, 5, 1));
    Step(0.2);
    // Only 0.2 s have passed, so this finishes the first move, runs the callback once and carries
    // the second move to its goal.
    seq.Kill(true);
    EXPECT_EQ(X(), 5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, DestroyedTargetDropsOnlyItsTween) {
    auto* b = GameObject::Create("b");
    bool done = false;
    Sequence::Create().Append(LinearX(a, 1, 1)).Join(LinearX(b, 1, 1)).AppendCallback([&] { done = true; });
    Step(0.5);
    GameObject::Destroy(b);
    Step(0.25);
    // Time reaches 1.25 s, beyond the callback at 1 s: losing one of the joined tweens neither
    // stops the sequence nor shortens it.
    Step(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(SequenceTest, CannotChangeOnceStartedOrTakeAStartedTween) {
    LogCapture capture;
    auto running = LinearX(a, 1, 1);
    auto seq = Sequence::Create().Append(LinearX(a, 1, 1));
    // This step starts both the free tween and the sequence, which sets up the two refusals below.
    Step(0.1);
    seq.Append(LinearX(a, 9, 1));
    EXPECT_TRUE(capture.Contains("cannot change"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    auto other = Sequence::Create().Append(running);
    EXPECT_TRUE(capture.Contains("Only a new tween"));
    // The refused tween takes no space, so the new sequence stays empty.
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(SequenceTest, CallbackOnlySequenceRunsOnceAndCompletes) {
    auto seq = Sequence::Create().AppendCallback(Note("now")).OnComplete(Note("complete"));
    // With a duration of zero everything happens in the first frame; the second shows that nothing
    // repeats.
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"now", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceRunsDuringThePause) {
    Time::SetTimeScale(0.0f);
    // The flag is set on the sequence alone and carries the child along, though that was not
    // marked unscaled itself.
    Sequence::Create().Append(LinearX(a, 1, 1)).SetUnscaled();
    Step(0.5);
    EXPECT_FLOAT_EQ(X(), 0.5f);
}
