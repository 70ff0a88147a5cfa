/*
 * Checks the easing curves, then single tweens from start to kill. Tests create a tween on an
 * object, a colour or a plain value, advance time with Step() and compare the result with numbers
 * worked out by hand. A tween first moves on the frame after it is made, takes its start value
 * once its delay is over and runs OnComplete before OnKill. The handle a test keeps may outlive
 * the tween, so many tests ask it whether the tween is still active. Time scale, loops, destroyed
 * targets and kills from inside callbacks are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using tweentest::Tint;

namespace {

class TweenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("target");
    }
    float X() const { return go->transform().position().x; }

    GameObject* go = nullptr;
};

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the curves being contiguous. A curve placed before
    // Linear or after InOutBounce would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        // Exact, not approximate: tweens depend on this to land on their goal without a rounding
        // remainder. Back and elastic curves may leave the range 0 to 1 in between, but not at the
        // ends.
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.5f), 1.0f) << "clamped above";
    }
}

TEST(EaseTest, KnownMidpoints) {
    // Some of these by hand: InQuad 0.5 * 0.5 = 0.25; InOutCubic at 0.75 is 1 - 4 * 0.25^3 =
    // 0.9375; OutExpo is 1 - 2^-5 = 0.96875. In and Out mirror each other, so InBounce at 0.5 is 1
    // - 0.765625.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST_F(TweenTest, ValueAtStartHalfAndEndFollowsTheEase) {
    const struct {
        Ease ease;
        // The position after half a second, that is 10 times the curve at 0.5. OutBack overshoots,
        // hence a value above 10.
        float half;
    } cases[] = {{Ease::Linear, 5.0f}, {Ease::InQuad, 2.5f}, {Ease::OutBack, 10.877f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The object is shared between cases, so it goes back to x = 0. The y of 1 equals the
        // goal's y and has to come through unchanged.
        go->transform().SetPosition({0, 1, 0});
        auto t = Tween::Move(*go, {10, 1, 0}, 1.0f).SetEase(c.ease);
        EXPECT_EQ(X(), 0.0f) << "nothing moves before the first update";
        Step(0.5);
        EXPECT_NEAR(X(), c.half, 1e-3f);
        EXPECT_TRUE(t.IsActive());
        EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
        Step(0.5);
        EXPECT_EQ(go->transform().position(), Vec3(10, 1, 0)) << "lands exactly on the goal";
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::MoveX(*go, 10, 1.0f);
    Step(0.5);
    // OutQuad at one half is 0.75, so 10 becomes 7.5; a linear default would give 5.
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
}

TEST_F(TweenTest, CallbacksRunInOrderAndCompleteOnlyOnce) {
    std::vector<std::string> log;
    int updates = 0;
    Tween::MoveX(*go, 1, 0.1f)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // Two steps of 0.05 s finish the tween. The other eight must neither update it nor call back
    // again.
    for (int i = 0; i < 10; ++i) Step(0.05);
    EXPECT_EQ(updates, 2);
    // OnKill also runs after a normal finish, so it can serve as the place for clean-up.
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        LoopType type;
        int loops;
        // A quarter into the second loop: Restart is on its way out again at 2.5, Yoyo on its way
        // back at 7.5.
        float at1_25;
        float atEnd;  // after 2 s
        bool activeAtEnd;
    };
    // At exactly 2 s a finished Restart rests on its goal, 10, while an endless one has already
    // rolled over to the next loop's start, 0. Yoyo with three loops is back at 0 with one loop
    // still to go.
    const Case cases[] = {
        {LoopType::Restart, 2, 2.5f, 10.0f, false},
        {LoopType::Yoyo, 2, 7.5f, 0.0f, false},
        {LoopType::Yoyo, 3, 7.5f, 0.0f, true},
        {LoopType::Restart, -1, 2.5f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        Application::ResetForTests();
        // The target is made anew after the reset; the pointer from the previous case is not used
        // again.
        go = GameObject::Create("target");
        int completes = 0;
        auto t = Tween::MoveX(*go, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completes;
        });
        // Passing false asks for the length of a single loop; the default counts all loops.
        EXPECT_EQ(t.Duration(false), 1.0f);
        Step(1.25);
        EXPECT_NEAR(X(), c.at1_25, 1e-4f);
        Step(0.75);
        EXPECT_NEAR(X(), c.atEnd, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.activeAtEnd);
        // OnComplete belongs to the whole tween, not to a loop: one call after the last loop, none
        // while loops remain.
        EXPECT_EQ(completes, c.activeAtEnd ? 0 : 1);
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    bool completed = false, killed = false;
    auto t = Tween::MoveX(*go, 10, 0.5f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnComplete([&] { completed = true; })
                 .OnKill([&] { killed = true; });
    // Without an end, the full duration is infinite.
    EXPECT_TRUE(std::isinf(t.Duration()));
    for (int i = 0; i < 600; ++i) Step(1.0 / 60.0);
    EXPECT_TRUE(t.IsActive());
    // 600 frames make 10 s, or 20 loops of 0.5 s. The total keeps counting, while Elapsed(false)
    // gives the time inside the current loop, which has just begun.
    EXPECT_NEAR(t.Elapsed(), 10.0f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(false), 0.0f, 1e-3f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);
    // Killing without an argument runs OnKill but not OnComplete.
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenAfterIt) {
    auto t = Tween::MoveX(*go, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25);
    EXPECT_EQ(X(), 0.0f);
    // Elapsed time leaves out the delay, so it stays at zero while waiting.
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_TRUE(t.IsPlaying()) << "waiting out a delay counts as playing";
    go->transform().SetPosition({6, 0, 0});  // moved while the tween waits
    Step(0.5);                               // 0.25 left of the delay, then 0.25 of the move
    // From the new start: 6 + 0.25 * (10 - 6) = 7. A start value taken at creation would have
    // given 2.5.
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        go->transform().SetPosition({});
        std::vector<std::string> log;
        auto t = Tween::MoveX(*go, 10, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { log.push_back("complete"); })
                     .OnKill([&] { log.push_back("kill"); });
        Step(0.5);
        // With true the tween jumps to its goal and runs OnComplete before OnKill; with false the
        // object stays half way and just OnKill runs.
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(X(), complete ? 10.0f : 5.0f, 1e-4f);
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(log, expected);
        Step(0.5);
        EXPECT_NEAR(X(), complete ? 10.0f : 5.0f, 1e-4f) << "a killed tween stays put";
    }
}

TEST_F(TweenTest, KillCompletingAnEndlessYoyoLeavesTheGoal) {
    auto t = Tween::MoveX(*go, 4, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // At 1.5 s the yoyo is already heading back to the start.
    Step(1.5);
    t.Kill(true);
    // An endless yoyo has no final loop that could decide where it ends, so completing it means
    // the goal.
    EXPECT_EQ(X(), 4.0f);
}

TEST_F(TweenTest, StaleHandleDoesNothingToALaterTween) {
    auto old = Tween::MoveX(*go, 10, 0.1f);
    // Lets the first tween finish, which leaves its handle stale.
    Step(0.2);
    ASSERT_FALSE(old.IsActive());
    auto fresh = Tween::MoveX(*go, 20, 1.0f).SetEase(Ease::Linear);  // may reuse the slot
    old.Kill(true);
    old.Pause();
    // The setters must be ignored too, yet still return something to chain on. If one got through
    // to the new tween, its completion below would trigger the FAIL().
    old.SetDelay(5).SetLoops(3).OnComplete([] { FAIL() << "stale handle reached a live tween"; });
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Step(1.0);
    EXPECT_EQ(X(), 20.0f);
    // A default-made handle refers to no tween and behaves like a stale one.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, TargetDestroyedKillsSilently) {
    auto* tintObject = GameObject::Create("sprite");
    auto* tint = tintObject->AddComponent<Tint>();
    int calls = 0;
    auto move = Tween::Move(*go, {5, 5, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    auto fade = Tween::Fade(*tint, 0.0f, 1.0f).OnKill([&] { ++calls; });
    float value = 0.0f;
    // A value tween has no target whose end could stop it, so SetLink ties it to the object's
    // life.
    auto linked = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLink(go);
    Step(0.25);
    const int before = calls;
    const float valueBefore = value;

    GameObject::Destroy(go);
    GameObject::Destroy(tintObject);
    // A frame of zero length still updates the tweens once before the objects go. That is the
    // single extra call counted below.
    Step(0.0);  // destroyed at the end of this frame
    Step(0.25);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // Neither OnComplete nor the fade's OnKill adds to the count: a lost target ends a tween
    // without those callbacks.
    EXPECT_EQ(calls, before + 1) << "only the update of the frame before the destroy";
    EXPECT_EQ(value, valueBefore);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // The object is gone, so the fixture must not keep the pointer.
    go = nullptr;
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    auto* other = GameObject::Create("other");
    Time::SetTimeScale(0.0f);
    auto scaled = Tween::MoveX(*go, 10, 1.0f).SetEase(Ease::Linear);
    auto unscaled = Tween::MoveX(*other, 10, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Step(0.5);
    // Both tweens got the same half second of real time, but at scale zero none of it counts for
    // this one.
    EXPECT_EQ(X(), 0.0f);
    EXPECT_NEAR(other->transform().position().x, 5.0f, 1e-4f);
    Time::SetTimeScale(1e-9f);  // the level-up pause
    Step(0.5);
    // Half a second at this scale is 5e-10 s, which moves x by about 5e-9.
    EXPECT_LT(X(), 1e-6f);
    // The unscaled tween has now had its full second.
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    auto t = Tween::MoveX(*go, 10, 1.0f).SetEase(Ease::Linear);
    Step(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Step(0.5);
    // The half second spent paused is not made up for later: x waits at 2.5 and Play() continues
    // from there.
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    t.Play();
    Step(0.25);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleOfOneTween) {
    Tween::MoveX(*go, 10, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    Step(0.25);
    // 0.25 s at double speed is half of the tween.
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(TweenTest, KillAllOfATarget) {
    auto* other = GameObject::Create("other");
    auto* tint = go->AddComponent<Tint>();
    auto move = Tween::MoveX(*go, 10, 1.0f);
    // Made through the transform, yet KillAll on the object finds it as well, hence the count of
    // 2.
    auto scale = Tween::Scale(go->transform(), 3.0f, 1.0f);
    auto fade = Tween::Fade(*tint, 0.0f, 1.0f);
    auto elsewhere = Tween::MoveX(*other, 10, 1.0f);
    Step(0.5);
    EXPECT_EQ(Tween::KillAll(*go, true), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // The true passed to KillAll completes what it kills, so position and scale jump to their
    // goals.
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(go->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_TRUE(fade.IsActive()) << "a colour tween belongs to its Colorable, not its object";
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(Tween::KillAll(*tint), 1);
    EXPECT_FALSE(fade.IsActive());
    // Nothing is left on this target, and zero is the plain answer rather than an error.
    EXPECT_EQ(Tween::KillAll(*go), 0);
}

TEST_F(TweenTest, AxisMovesRunSideBySide) {
    go->transform().SetPosition({1, 2, 3});
    Tween::MoveX(*go, 5, 1.0f).SetEase(Ease::Linear);
    Tween::MoveY(*go, -2, 0.5f).SetEase(Ease::Linear);
    Step(0.5);
    // Both tweens write the same position, so each must leave the other's axis alone. At 0.5 s x
    // is 1 + 0.5 * 4 = 3 and y has reached its goal.
    EXPECT_EQ(go->transform().position(), Vec3(3, -2, 3));
    Step(0.5);
    // The y tween is over, and the x tween must not bring back an older y.
    EXPECT_EQ(go->transform().position(), Vec3(5, -2, 3));
}

TEST_F(TweenTest, LocalMoveRotateScaleColourAndFade) {
    auto* parent = GameObject::Create("parent");
    // An offset parent tells local and world space apart: the child ends at local x 1, which is
    // world x 101.
    parent->transform().SetPosition({100, 0, 0});
    auto* child = GameObject::Create("child", parent);
    auto* tint = child->AddComponent<Tint>();
    Tween::LocalMove(child->transform(), {1, 1, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(*child, 90.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(*child, Vec3(2, 3, 1), 1.0f).SetEase(Ease::Linear);
    Tween::ColorTo(*tint, Color(0, 0, 0, 0.5f), 1.0f).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_EQ(child->transform().localPosition(), Vec3(0.5f, 0.5f, 0));
    EXPECT_FLOAT_EQ(child->transform().localRotation(), 45.0f);
    EXPECT_EQ(child->transform().localScale(), Vec3(1.5f, 2, 1));
    // Starting from opaque white, half way to black with alpha 0.5 gives 0.5 for the colours and
    // (1 + 0.5) / 2 = 0.75 for alpha.
    EXPECT_EQ(tint->color, Color(0.5f, 0.5f, 0.5f, 0.75f));
    Step(0.5);
    EXPECT_EQ(child->transform().position(), Vec3(101, 1, 0));
    Tween::Fade(*tint, 0.0f, 0.5f);
    Step(0.5);
    // Fade started from the alpha of 0.5 left by the colour tween and took it to zero.
    EXPECT_EQ(tint->color, Color(0, 0, 0, 0));
}

TEST_F(TweenTest, ValueTweensOfEveryType) {
    int asInt = -1;
    Vec2 asVec2;
    Color asColor;
    // Integers are interpolated as fractions and then rounded to the nearest, not cut off: 3.75
    // gives 4.
    Tween::Value(0, 5, 1.0f, [&](int v) { asInt = v; }).SetEase(Ease::Linear);
    Tween::Value(Vec2(0, 0), Vec2(2, 4), 1.0f, [&](Vec2 v) { asVec2 = v; }).SetEase(Ease::Linear);
    Tween::Value(Color::Black(), Color::White(), 1.0f, [&](Color c) { asColor = c; }).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_EQ(asInt, 2) << "2.5 rounds half to even";
    EXPECT_EQ(asVec2, Vec2(1, 2));
    EXPECT_EQ(asColor, Color(0.5f, 0.5f, 0.5f, 1));
    Step(0.25);
    EXPECT_EQ(asInt, 4) << "3.75";
    Step(0.25);
    EXPECT_EQ(asInt, 5);
}

TEST_F(TweenTest, ShakeAndPunchStayInReachAndSettleBack) {
    // Resting values away from the defaults show that both effects work around the present state
    // and return to it.
    go->transform().SetLocalPosition({1, 1, 0});
    go->transform().SetLocalScale({2, 2, 1});
    auto shake = Tween::ShakePosition(*go, 0.5f, {0.2f, 0.1f, 0}, 20);
    float farthestX = 0.0f;
    bool moved = false;
    for (int i = 0; i < 30 && shake.IsActive(); ++i) {
        Step(1.0 / 60.0);
        Vec3 p = go->transform().localPosition();
        // The strength is a limit for each axis; the small extra allows for float rounding.
        EXPECT_LE(std::fabs(p.x - 1), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 1), 0.1f + 1e-5f);
        // A strength of zero on an axis leaves that axis untouched.
        EXPECT_EQ(p.z, 0.0f);
        farthestX = std::max(farthestX, std::fabs(p.x - 1));
        moved = moved || p != Vec3(1, 1, 0);
    }
    EXPECT_TRUE(moved);
    // Guards against a shake that keeps its limits merely by hardly moving.
    EXPECT_GT(farthestX, 0.02f);
    // The 30 frames add up to the 0.5 s duration, so the shake has just ended and must be back
    // exactly.
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 1, 0));

    auto punch = Tween::PunchScale(*go, {0.5f, 0.5f, 0}, 0.4f, 2, 0.5f);
    float peak = 0.0f, dip = 0.0f;
    for (int i = 0; i < 30 && punch.IsActive(); ++i) {
        Step(1.0 / 60.0);
        // Signed, unlike the shake above, because the direction matters: outwards for the peak,
        // inwards for the dip.
        float d = go->transform().localScale().x - 2.0f;
        peak = std::max(peak, d);
        dip = std::min(dip, d);
    }
    EXPECT_GT(peak, 0.3f) << "pushes out first, close to the full punch";
    EXPECT_LT(dip, 0.0f) << "swings back";
    // At full elasticity the swing back reaches about half the punch (-0.25); at 0.5, about -0.125.
    EXPECT_GT(dip, -0.14f) << "back swings are scaled by the elasticity";
    // Together with the check above this brackets the expected -0.125, so ignoring the elasticity
    // or dropping the back swing would both fail.
    EXPECT_LT(dip, -0.1f);
    EXPECT_EQ(go->transform().localScale(), Vec3(2, 2, 1));
}

TEST_F(TweenTest, TweenMadeInACallbackStartsNextFrame) {
    // Declared outside so that the handle made in the callback can still be checked after it.
    Tween second;
    Tween::MoveX(*go, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tween::MoveX(*go, 2, 0.5f).SetEase(Ease::Linear);
    });
    Step(0.5);
    EXPECT_EQ(X(), 1.0f);
    // The new tween gets no share of the frame that created it.
    EXPECT_EQ(second.Elapsed(), 0.0f);
    Step(0.25);
    // Half of the second move is done: from 1 towards 2 gives 1.5.
    EXPECT_NEAR(X(), 1.5f, 1e-4f) << "starts from where the first one ended";
}

TEST_F(TweenTest, CallbackKillingItsOwnTweenOrOthersIsSafe) {
    Tween other = Tween::MoveY(*go, 5, 1.0f);
    // An empty handle at first. The callback captures it by reference, so by the first update it
    // refers to the tween itself.
    Tween self;
    int updates = 0;
    self = Tween::MoveX(*go, 5, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
        // Completing another tween during the update puts y on its goal immediately.
        other.Kill(true);
        // Adding a tween while the tweens are being updated must not disturb the update under way.
        Tween::Value(0.0f, 1.0f, 1.0f, [](float) {});  // may take a freed slot
    });
    Step(0.1);
    Step(0.1);
    // The second step makes no call, so the kill from inside the callback held.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(go->transform().position().y, 5.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    bool done = false;
    Tween::MoveX(*go, 3, 0.0f).OnComplete([&] { done = true; });
    // No time passes here: one update is enough, and the goal is still written and OnComplete
    // still runs.
    Step(0.0);
    EXPECT_TRUE(done);
    EXPECT_EQ(X(), 3.0f);
}

// A delay and a length of whole 1/60 s frames end on their frame, and the level-up pause holds
// a delay that has frames left.
TEST_F(TweenTest, DelaysAndLengthsOfWholeFramesEndOnTheirFrame) {
    struct Case {
        float delay, duration;
        // This is (delay + duration) * 60, for example (0.15 + 0.25) * 60 = 24. Many of these
        // lengths have no exact float form, so summed frame times could otherwise finish a frame
        // early or late.
        int frames;  // to OnComplete
    };
    const Case cases[] = {{0.0f, 0.15f, 9},  {0.0f, 0.55f, 33}, {0.0f, 1.0f / 60.0f, 1}, {0.15f, 0.25f, 24},
                          {0.1f, 0.2f, 18}, {0.2f, 1.6f, 108},  {0.55f, 0.0f, 33},        {1.6f, 0.05f, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " + " << c.duration);
        int frame = 0, completedOn = 0, startedOn = 0;
        Tween::Value(0.0f, 1.0f, c.duration, [&](float v) {
            // Notes the first frame on which the value left zero, which shows when the delay was
            // really over.
            if (v > 0.0f && startedOn == 0) startedOn = frame;
        })
            .SetEase(Ease::Linear)
            .SetDelay(c.delay)
            .OnComplete([&] { completedOn = frame; });
        // The cap lies well above the longest case of 108 frames, so a tween that does not
        // complete fails the check below instead of hanging.
        while (completedOn == 0 && frame < 400) {
            ++frame;
            Step(1.0 / 60.0);
        }
        EXPECT_EQ(completedOn, c.frames);
        // Leaves out the very short cases, including zero length, and checks the start for the
        // others.
        if (c.duration > 0.05f) {
            EXPECT_GE(startedOn, static_cast<int>(std::lround(c.delay * 60.0f))) << "held through its delay";
        }
    }
    int completedOn = 0, frame = 0;
    Tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).SetDelay(0.15f).OnComplete([&] { completedOn = frame; });
    // Uses 4 of the 9 frames in the 0.15 s delay, leaving 5.
    for (; frame < 4;) {
        ++frame;
        Step(1.0 / 60.0);
    }
    Time::SetTimeScale(1e-9f);
    // A minute of frames at this scale adds up to about 6e-8 s, far less than one frame, so the
    // delay must not run out or lose a frame to rounding.
    for (int i = 0; i < 3600; ++i) {
        ++frame;
        Step(1.0 / 60.0);
    }
    EXPECT_EQ(completedOn, 0);
    Time::SetTimeScale(1.0f);
    // Counting starts again from here, so the result does not depend on how long the pause lasted.
    const int resumed = frame;
    while (completedOn == 0 && frame < resumed + 100) {
        ++frame;
        Step(1.0 / 60.0);
    }
    EXPECT_EQ(completedOn, resumed + 5 + 6) << "the delay's 5 frames left, then the tween's 6";
}
