// Waits of a whole number of 1/60 s frames end on that frame, on the manual clock as the
// headless game runs it, and the level-up pause (a time scale of one billionth) holds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kPause = 1e-9f;  // the level-up pause's time scale

// Durations the game writes, with the frames they last at 60 frames a second.
struct WholeFrames {
    float seconds;
    int frames;
};
const WholeFrames kDurations[] = {
    {1.0f / 60.0f, 1}, {0.05f, 3}, {0.1f, 6},  {0.15f, 9},  {0.2f, 12}, {0.25f, 15}, {0.3f, 18},
    {0.4f, 24},        {0.5f, 30}, {0.55f, 33}, {0.7f, 42}, {1.0f, 60}, {1.6f, 96},  {2.35f, 141},
};

// Records the frame on which each of its waits and calls ended.
class Waiter : public Component {
public:
    std::vector<int64_t> ended;
    std::vector<int64_t> calls;

    Waiter() {
        RegisterMethod("Call", [this] { calls.push_back(Time::frameCount()); });
    }
    Routine Scaled(float seconds) {
        co_await WaitForSeconds(seconds);
        ended.push_back(Time::frameCount());
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        ended.push_back(Time::frameCount());
    }
    // The camp's opening: waits one after the other, 1.6 s in all.
    Routine Chain(std::vector<float> waits) {
        for (float w : waits) co_await WaitForSeconds(w);
        ended.push_back(Time::frameCount());
    }
};

class FrameWaitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
        // A little time in already, as when a fight has been running a while.
        for (int i = 0; i < 1234; ++i) Step(kFrame);
        start = Time::frameCount();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Step(kFrame);
    }
    // Frames since the test began.
    std::vector<int64_t> Since(const std::vector<int64_t>& at) const {
        std::vector<int64_t> out;
        for (int64_t f : at) out.push_back(f - start);
        return out;
    }

    Waiter* waiter = nullptr;
    int64_t start = 0;
};

}  // namespace

TEST_F(FrameWaitTest, ScaledAndRealtimeWaitsEndOnTheirFrame) {
    for (const auto& d : kDurations) {
        SCOPED_TRACE(d.seconds);
        waiter->ended.clear();
        start = Time::frameCount();
        waiter->StartCoroutine(waiter->Scaled(d.seconds));
        waiter->StartCoroutine(waiter->Realtime(d.seconds));
        Frames(d.frames - 1);
        EXPECT_TRUE(waiter->ended.empty()) << "ended early";
        Frames(1);
        EXPECT_EQ(Since(waiter->ended), (std::vector<int64_t>{d.frames, d.frames}));
    }
}

TEST_F(FrameWaitTest, WaitsInARowAddUpToTheirFrames) {
    waiter->StartCoroutine(waiter->Chain({0.15f, 0.2f, 0.25f, 0.25f, 0.55f, 0.2f}));
    Frames(200);
    EXPECT_EQ(Since(waiter->ended), std::vector<int64_t>{96}) << "1.6 s is 96 frames";
}

TEST_F(FrameWaitTest, DelayedCallsAndRepeatsKeepToTheirFrames) {
    for (const auto& d : kDurations) {
        SCOPED_TRACE(d.seconds);
        waiter->calls.clear();
        start = Time::frameCount();
        waiter->Invoke("Call", d.seconds);
        Frames(d.frames);
        EXPECT_EQ(Since(waiter->calls), std::vector<int64_t>{d.frames});
    }
    // A repeat never drifts off its frames, however many times it runs.
    waiter->calls.clear();
    start = Time::frameCount();
    waiter->InvokeRepeating("Call", 0.15f, 0.1f);
    Frames(9 + 6 * 300);
    waiter->CancelInvoke();
    ASSERT_EQ(waiter->calls.size(), 301u);
    for (size_t k = 0; k < waiter->calls.size(); ++k)
        ASSERT_EQ(waiter->calls[k] - start, static_cast<int64_t>(9 + 6 * k)) << "call " << k;
}

TEST_F(FrameWaitTest, DelayedDestroyHappensOnItsFrame) {
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> ref(doomed);
    GameObject::Destroy(doomed, 0.55f);
    Frames(32);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(FrameWaitTest, TheLevelUpPauseHoldsScaledWaitsAndTheyResumeWithTheFramesLeft) {
    waiter->StartCoroutine(waiter->Scaled(0.15f));  // 9 frames
    waiter->Invoke("Call", 0.15f);
    waiter->StartCoroutine(waiter->Realtime(0.15f));
    Frames(4);
    Time::SetTimeScale(kPause);
    Frames(3600);  // a minute at the level-up offer
    EXPECT_EQ(Since(waiter->ended), std::vector<int64_t>{9}) << "only the realtime wait ended";
    EXPECT_TRUE(waiter->calls.empty());
    Time::SetTimeScale(1.0f);
    const int64_t resumed = Time::frameCount() - start;
    Frames(4);
    EXPECT_EQ(waiter->ended.size(), 1u);
    EXPECT_TRUE(waiter->calls.empty());
    Frames(1);
    EXPECT_EQ(Since(waiter->ended), (std::vector<int64_t>{9, resumed + 5}));
    EXPECT_EQ(Since(waiter->calls), std::vector<int64_t>{resumed + 5});
}

TEST_F(FrameWaitTest, AWaitBegunInThePauseBarelyMoves) {
    Time::SetTimeScale(kPause);
    waiter->StartCoroutine(waiter->Scaled(1.0f / 60.0f));
    waiter->Invoke("Call", 1.0f / 60.0f);
    Frames(6000);
    EXPECT_TRUE(waiter->ended.empty());
    EXPECT_TRUE(waiter->calls.empty());
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(waiter->ended.size(), 1u);
    EXPECT_EQ(waiter->calls.size(), 1u);
}

TEST(TimeTest, DurationsAreTheDecimalsWrittenAndTheClockDoesNotDrift) {
    EXPECT_EQ(Time::Seconds(0.15f), 0.15);
    EXPECT_EQ(Time::Seconds(1.6f), 1.6);
    EXPECT_EQ(Time::Seconds(0.0f), 0.0);
    EXPECT_EQ(Time::Seconds(3.0f), 3.0);
    // The slack is far below a frame even for a long wait.
    EXPECT_LT(Time::Slack(600.0), kFrame / 100);
    Time::Reset();
    for (int i = 0; i < 60 * 60 * 60; ++i) Time::BeginFrame(kFrame);  // an hour of frames
    EXPECT_NEAR(Time::time(), 3600.0, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 3600.0, 1e-9);
    Time::Reset();
}
