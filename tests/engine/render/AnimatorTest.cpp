// The animator: states on layers, immediate switching, cross-fades, completion callbacks and their
// time-out.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Animator;

// Frames of 1/8 s add up exactly in floats, so "after the length" means an exact frame.
constexpr double kFrame = 0.125;

// Exercises one animator through its public calls, with time moved on by hand in fixed steps of
// 0.125 s. The fixture builds a hero with four states, two looping and two one-shot, and runs one
// step so that the animator has started before a test body begins. The tests then call Play,
// PlayThen or CrossFade, step a known number of frames, and compare the current state, its
// normalized time, the blend weight or the callback count. Expected frame counts come from
// dividing a state's length by the step, so a change to a length below shifts the numbers in the
// tests that use that state.
class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Hero");
        anim = go->AddComponent<Animator>();
        // The first state added becomes the current one without a Play, so the order of these
        // calls matters: tests that read "Idle" before playing anything rely on it.
        anim->AddState("Idle", 1.0f, true);
        anim->AddState("Run", 0.5f, true);
        // With the loop argument left out the state is a one-shot. At 0.5 s it takes 4 steps to
        // play out, while "Die" at 0.75 s takes 6.
        anim->AddState("Attack Main Hand 2", 0.5f);
        anim->AddState("Die", 0.75f);
        Step(kFrame);  // Start
    }
    // The component belongs to the hero object, so the fixture holds a plain pointer and does not
    // delete it.
    Animator* anim = nullptr;
};

// Play takes effect inside the call, so the state can be read back without a Step in between. The
// full path hash covers the layer name, a dot and the state name; the short hash covers the state
// name alone.
TEST_F(AnimatorTest, FirstStateIsCurrentAndPlaySwitchesAtOnce) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->Play("Attack Main Hand 2");
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Attack Main Hand 2");
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Attack Main Hand 2"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack Main Hand 2"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    // A later Play in the same frame simply wins.
    anim->Play("Idle");
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
}

TEST_F(AnimatorTest, CompletionFiresOnceOnTheFrameTheLengthHasPlayed) {
    int done = 0;
    // The callback is due once 0.5 s has been played: three steps reach 0.375 s and the fourth
    // reaches exactly 0.5 s.
    anim->PlayThen("Attack Main Hand 2", [&] { ++done; });
    for (int frame = 1; frame <= 3; ++frame) {
        Step(kFrame);
        EXPECT_EQ(done, 0) << "frame " << frame;
    }
    Step(kFrame);  // 0.5 s in the state
    EXPECT_EQ(done, 1);
    Step(kFrame);
    // Six steps have now run since the start, which is 0.75 s in a 0.5 s state and gives the
    // normalized time of 1.5 checked below.
    Step(kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(anim->pendingCompletions(), 0u);
    // A finished one-shot state stays put; its time keeps growing past 1.
    EXPECT_EQ(anim->currentStateName(), "Attack Main Hand 2");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.5f);
}

// A caller waiting on PlayThen still gets its callback when the state is replaced, just later and
// with a warning. Otherwise game logic that waits for an attack to end could hang.
TEST_F(AnimatorTest, CompletionTimesOutWhenAnotherStateTakesOver) {
    engine::LogCapture log;
    int done = 0;
    anim->PlayThen("Attack Main Hand 2", [&] { ++done; });
    anim->Play("Idle");  // in the same frame: the attack never plays out
    // Default time-out: the length at speed 1 (0.5 s) plus the 0.5 s margin.
    for (int frame = 1; frame < 8; ++frame) Step(kFrame);
    EXPECT_EQ(done, 0);
    // The seven steps before this reached 0.875 s; this one reaches the 1.0 s limit.
    Step(kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.Count("did not finish", engine::LogLevel::Warning), 1);
    // A second second of stepping shows that the timed-out entry was removed when it fired and
    // does not fire again.
    for (int frame = 0; frame < 8; ++frame) Step(kFrame);
    EXPECT_EQ(done, 1);
}

// The time-out runs on while the animator's own speed is 0, which is what frees a caller in the
// first two cases. The frame counts follow from the step: 0.25 / 0.125 = 2, (0.75 + 0.5) / 0.125 =
// 10, 0.5 / 0.125 = 4, and 0.75 / 2 / 0.125 = 3 for a state that really finishes.
TEST_F(AnimatorTest, TimeOutCoversStoppedAnimatorsAndUnknownStates) {
    struct Case {
        const char* what;
        float speed;
        const char* state;
        float timeout;
        int framesUntilDone;
    } cases[] = {
        {"explicit time-out with the animator stopped", 0.0f, "Die", 0.25f, 2},
        {"default time-out with the animator stopped: length + margin", 0.0f, "Die", Animator::kDefaultTimeout, 10},
        {"a state the animator does not have", 1.0f, "Attack Two Handed 2", 0.5f, 4},
        {"double speed plays out in half the time", 2.0f, "Die", Animator::kDefaultTimeout, 3},
    };
    for (const Case& c : cases) {
        // Going back to "Idle" makes the next "Die" a real change of state that starts from 0.
        // Without it, the unfinished "Die" of the case before would just be kept.
        anim->Play("Idle");
        anim->SetSpeed(c.speed);
        int done = 0;
        anim->PlayThen(c.state, [&] { ++done; }, c.timeout);
        int frames = 0;
        // The cap of 40 frames, or 5 s, turns a lost callback into a failed check instead of an
        // endless loop.
        while (done == 0 && frames < 40) {
            Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.what;
        EXPECT_EQ(done, 1) << c.what;
    }
}

// Playing a name that no layer has leaves the current state alone. The message is logged once per
// name rather than per call, because game code may ask for the same state again and again.
TEST_F(AnimatorTest, UnknownStateIsLoggedOnceAndChangesNothing) {
    engine::LogCapture log;
    anim->Play("Run");
    anim->Play("Fly");
    anim->Play("Fly");
    EXPECT_EQ(anim->currentStateName(), "Run");
    EXPECT_EQ(log.Count("no state 'Fly'"), 1);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateButRestartsAFinishedOneShot) {
    anim->Play("Run");
    // Six steps are 0.75 s in the 0.5 s loop, so normalized time reaches 1.5. Had any of the
    // repeated Play calls restarted the state, it would read 0.25 at the end.
    for (int i = 0; i < 6; ++i) {
        anim->Play("Run");  // the hero asks every frame he runs
        Step(kFrame);
    }
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.5f) << "a looping state keeps its time";
    anim->Play("Die");
    // One step of the 0.75 s state is 0.125 / 0.75 = 1/6, the value that the repeated Play must
    // leave in place.
    Step(kFrame);
    anim->Play("Die");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f / 6.0f) << "an unfinished one-shot keeps its time";
    // With the step above this makes seven, or 0.875 s, which is past the end of "Die". That is
    // the condition under which Play starts a one-shot over.
    for (int i = 0; i < 6; ++i) Step(kFrame);
    anim->Play("Die");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f) << "a finished one-shot plays again";
    // The arguments after the name are the layer and the normalized start time.
    anim->Play("Run", 0, 0.5f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f) << "an explicit time always applies";
}

// A name may carry its layer in front, and then it addresses that layer alone. A bare name is
// looked up across the layers. Playing on one layer leaves the current states of the others as
// they were.
TEST_F(AnimatorTest, LayersHoldTheirOwnStatesAndFullPathsPickTheLayer) {
    int aim = anim->AddLayer("Aim Layer");
    // The index returned by AddLayer is what later calls use to name the layer; without it,
    // AddState puts a state on the base layer, as the fixture does.
    anim->AddState("Aim Bow", 0.4f, true, aim);
    anim->AddState("Shot Bow", 0.25f, false, aim);
    EXPECT_EQ(anim->GetLayerIndex("Aim Layer"), aim);
    EXPECT_EQ(anim->GetLayerIndex("Nope"), -1);
    anim->Play("Aim Layer.Shot Bow");
    EXPECT_EQ(anim->currentStateName(aim), "Shot Bow");
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(aim).fullPathHash, Animator::StringToHash("Aim Layer.Shot Bow"));
    EXPECT_EQ(anim->currentStateName(0), "Idle") << "the base layer is untouched";
    anim->Play("Aim Bow");  // found on the only layer that has it
    EXPECT_EQ(anim->currentStateName(aim), "Aim Bow");
    EXPECT_FALSE(anim->HasState("Aim Bow", 0));
    EXPECT_TRUE(anim->HasState("Base Layer.Run"));
    int done = 0;
    // Completion works on upper layers too: "Shot Bow" lasts 0.25 s, so two steps finish it.
    anim->PlayThen("Aim Layer.Shot Bow", [&] { ++done; });
    Step(kFrame);
    Step(kFrame);
    EXPECT_EQ(done, 1);
}

// A callback may call PlayThen itself, so the animator has to cope with its list of pending
// completions growing while it is working through it.
TEST_F(AnimatorTest, CallbacksMayChainFurtherStates) {
    std::vector<std::string> order;
    anim->PlayThen("Attack Main Hand 2", [&] {
        order.push_back("attack");
        anim->PlayThen("Die", [&] { order.push_back("die"); });
    });
    // The attack needs 4 steps and "Die" another 6, so 12 steps leave a margin of two.
    for (int i = 0; i < 12; ++i) Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"attack", "die"}));
}

// A cross-fade makes the new state current at once but blends into it over its time: the old
// state keeps playing beside it while the new one's weight grows.
TEST_F(AnimatorTest, CrossFadeBlendsOverItsTime) {
    // One step into the 0.5 s "Run" puts it at 0.25 when the fade begins, and its time carries on
    // from there.
    anim->Play("Run");
    Step(kFrame);
    anim->CrossFade("Idle", 0.5f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->previousStateName(), "Run");
    EXPECT_FLOAT_EQ(anim->GetBlendWeight(), 0.0f);
    EXPECT_FLOAT_EQ(anim->GetPreviousAnimatorStateInfo().normalizedTime, 0.25f);

    // The weight is elapsed time over fade time, so a step adds 0.125 / 0.5 = 0.25. "Idle" lasts 1
    // s and gains 0.125 per step, while "Run" gains 0.25.
    const float weights[] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        Step(kFrame);
        EXPECT_TRUE(anim->IsInTransition()) << i;
        EXPECT_FLOAT_EQ(anim->GetBlendWeight(), weights[i]) << i;
        EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.125f * static_cast<float>(i + 1)) << "the new state plays";
        EXPECT_FLOAT_EQ(anim->GetPreviousAnimatorStateInfo().normalizedTime, 0.25f * static_cast<float>(i + 2))
            << "the old state plays on";
    }
    // The fourth step completes the 0.5 s fade. The old state is then dropped, and asking about it
    // gives empty results rather than stale ones.
    Step(kFrame);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_FLOAT_EQ(anim->GetBlendWeight(), 1.0f);
    EXPECT_EQ(anim->previousStateName(), "");
    EXPECT_TRUE(anim->GetPreviousAnimatorStateInfo().name.empty());

    // A Play cuts a blend short; a fade of no time is a Play.
    anim->CrossFade("Run", 1.0f);
    anim->Play("Die");
    EXPECT_FALSE(anim->IsInTransition());
    anim->CrossFade("Run", 0.0f);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->currentStateName(), "Run");
}

TEST_F(AnimatorTest, CrossFadeHandsTheSpritesOverHalfWay) {
    // The renderer joins the object after the animator has started, so the animator cannot depend
    // on finding it at start-up.
    auto* sr = anim->gameObject().AddComponent<engine::SpriteRenderer>();
    anim->SetStateSprites("Run", {"Shape/Circle"});
    anim->SetStateSprites("Idle", {"Shape/Star"});
    anim->Play("Run");
    anim->CrossFade("Idle", 0.5f);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // The sprite is read before the step, so the weights at the four reads are 0, 0.25, 0.5
        // and 0.75. The new state's sprite therefore takes over at exactly 0.5, not after it.
        shown.push_back(sr->sprite()->name);
        Step(kFrame);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Shape/Circle", "Shape/Circle", "Shape/Star", "Shape/Star"}));
}

TEST_F(AnimatorTest, FollowsScaledTimeUnlessToldOtherwise) {
    anim->Play("Die");
    // At scale 0 a step adds no scaled time, so the state stands still until the animator is
    // switched to unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Step(kFrame);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    anim->useUnscaledTime = true;
    Step(kFrame);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f / 6.0f);
    // The time scale is static and outlives this animator, so it is put back to normal.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, SpriteSequenceShowsOnTheSpriteRenderer) {
    auto* sr = anim->gameObject().AddComponent<engine::SpriteRenderer>();
    anim->SetStateSprites("Run", {"Shape/Circle", "Shape/Square"});  // two frames over 0.5 s, looping
    // The last argument is a rate in sprites per second: at 8 a sprite lasts 0.125 s, one step.
    // "Run" has no rate, so its two sprites share the state's length and last two steps apiece.
    anim->SetStateSprites("Die", {"Shape/Star", "Shape/Heart", "Shape/Ring"}, 8.0f);
    anim->Play("Run");
    // Play has to put the first sprite on the renderer straight away, since the loop reads it
    // before the first step.
    ASSERT_NE(sr->sprite(), nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(sr->sprite()->name);
        Step(kFrame);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Shape/Circle", "Shape/Circle", "Shape/Square", "Shape/Square",
                                               "Shape/Circle"}));
    anim->Play("Die");
    // Five steps at one sprite per step run past the third and last sprite, so the index must be
    // held at the end rather than wrap as it does for "Run".
    for (int i = 0; i < 5; ++i) Step(kFrame);
    EXPECT_EQ(sr->sprite()->name, "Shape/Ring") << "a one-shot holds its last frame";
}

}  // namespace
