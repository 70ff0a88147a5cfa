/*
 * Plays bundles of tween effects on a target and checks that it ends up as it began. The player
 * sits on a parent object and acts on its child, whose scale and tint the tests read back. A
 * typical test adds effects, calls Play(), advances frames with Step() and compares with the
 * resting state: scale 1.5, local position zero, white. Further tests cover named bundles, which
 * are registered statically and so can be used by several players, and what happens when a target
 * lacks a colour or is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/FeedbackPlayer.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using tweentest::Tint;

namespace {

class FeedbackPlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        being = GameObject::Create("being");
        root = GameObject::Create("Root", being);
        // A resting scale other than 1 shows that effects return to the value they found, not to a
        // default.
        root->transform().SetLocalScale({1.5f, 1.5f, 1});
        tint = root->AddComponent<Tint>();
        player = being->AddComponent<FeedbackPlayer>();
        // Effects go to the child's transform, not to the object carrying the player.
        player->SetTarget(&root->transform());
    }
    // Largest distance of the root's scale from where it started, over `frames` frames.
    float LargestScaleChange(int frames) {
        float largest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            // Sampled after the step, on x alone; 1.5 is the resting scale from SetUp().
            largest = std::max(largest, std::fabs(root->transform().localScale().x - 1.5f));
        }
        return largest;
    }

    GameObject* being = nullptr;
    GameObject* root = nullptr;
    Tint* tint = nullptr;
    FeedbackPlayer* player = nullptr;
};

}  // namespace

TEST_F(FeedbackPlayerTest, BundlePlaysTogetherAndSettlesBack) {
    player->AddEffect(FeedbackEffect::PunchScale({0.2f, 0.2f, 0}, 0.18f, 1));
    player->AddEffect(FeedbackEffect::PositionShake(0.3f, {0.1f, 0.1f, 0}, 20));
    player->AddEffect(FeedbackEffect::ColorFlash(Color::Red(), 0.2f));
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // All three effects are still running at 0.1 s, the shortest being 0.18 s. The 30 frames below
    // have to cover the rest of the 0.3 s shake.
    Step(0.1);
    EXPECT_NE(root->transform().localScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_LT(tint->color.g, 1.0f) << "flashing towards red";
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(player->IsPlaying());
    // Exact comparison: the resting values themselves must be written back, not something close to
    // them.
    EXPECT_EQ(root->transform().localScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(root->transform().localPosition(), Vec3());
    EXPECT_EQ(tint->color, Color::White());
}

TEST_F(FeedbackPlayerTest, StopRestoresAnEndlessShake) {
    player->AddEffect(FeedbackEffect::ScaleShake(0.2f, {0.3f, 0.3f, 0}, 30).UntilStopped());
    player->AddEffect(FeedbackEffect::ColorFlash(Color::Black(), 1.0f));
    player->Play();
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_TRUE(player->IsPlaying()) << "an endless shake outlives its duration";
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // No Step() lies between Stop() and these checks, so the restoring happens inside Stop()
    // itself.
    EXPECT_EQ(root->transform().localScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(tint->color, Color::White());
}

TEST_F(FeedbackPlayerTest, IntensityScalesTheEffect) {
    player->AddEffect(FeedbackEffect::PunchScale({0.1f, 0.1f, 0}, 0.3f, 2));
    player->Play(1.0f);
    float normal = LargestScaleChange(30);
    // The first 30 frames must outlast the 0.3 s punch, so that this one starts from rest. Both
    // runs are sampled at the same moments, which lets their peaks be compared to 1e-4.
    player->Play(3.0f);
    float strong = LargestScaleChange(30);
    EXPECT_GT(normal, 0.05f);
    EXPECT_NEAR(strong, 3.0f * normal, 1e-4f);
}

TEST_F(FeedbackPlayerTest, PlayingAgainRestartsFromTheRestingState) {
    player->AddEffect(FeedbackEffect::PunchScale({0.5f, 0.5f, 0}, 1.0f, 0));
    player->Play();
    Step(0.25);
    // The first punch is only a quarter through. Were its displaced scale taken as the new resting
    // value, repeated plays would make the object drift.
    player->Play();
    EXPECT_EQ(root->transform().localScale(), Vec3(1.5f, 1.5f, 1)) << "the first play was put to rest";
    Step(0.25);
    EXPECT_GT(root->transform().localScale().x, 1.5f);
}

TEST_F(FeedbackPlayerTest, RegisteredBundlesPlayByName) {
    LogCapture capture;
    FeedbackPlayer::RegisterBundle("Wiggle", {FeedbackEffect::ScaleShake(0.2f, {0.2f, 0.2f, 0}, 20)});
    EXPECT_TRUE(FeedbackPlayer::HasBundle("Wiggle"));
    EXPECT_TRUE(player->Play("Wiggle"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GT(LargestScaleChange(20), 0.0f);
    // An unknown name is reported through the return value and also logged with the name in it.
    EXPECT_FALSE(player->Play("NoSuchBundle"));
    EXPECT_TRUE(capture.Contains("NoSuchBundle"));

    auto* other = GameObject::Create("other")->AddComponent<FeedbackPlayer>();
    // UseBundle loads the registered effects into the player without playing them.
    EXPECT_TRUE(other->UseBundle("Wiggle"));
    EXPECT_EQ(other->effects().size(), 1u);
    EXPECT_FALSE(other->UseBundle("Missing"));
}

TEST_F(FeedbackPlayerTest, SpeedAndDelayShapeTheTimeline) {
    player->AddEffect(FeedbackEffect::PunchScale({0.2f, 0.2f, 0}, 1.0f, 1).SetDelay(0.5f));
    // Speed divides both delay and length: 0.5 s becomes 0.25 s and 1 s becomes 0.5 s, so the
    // whole ends at 0.75 s. The checks fall at 0.2, 0.6 and 0.8 s.
    player->SetSpeed(2.0f);
    player->Play();
    Step(0.2);
    EXPECT_EQ(root->transform().localScale().x, 1.5f) << "still in its delay (0.25 s at double speed)";
    Step(0.4);
    EXPECT_TRUE(player->IsPlaying());
    Step(0.2);  // 0.8 s: delay 0.25 + punch 0.5 are over
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackPlayerTest, CustomFactoryGetsThePlayer) {
    float seen = 0.0f;
    // The factory builds its tween from the player's target and the intensity given to Play(), so
    // Play(2.0f) moves y to 2. That end value stays, since a plain move has no resting state to
    // return to.
    player->AddEffect(FeedbackEffect::Custom([&](FeedbackPlayer& p) {
        return Tween::LocalMoveY(p.target(), p.intensity(), 0.1f).OnComplete([&] { seen = 1.0f; });
    }));
    player->Play(2.0f);
    Step(0.2);
    EXPECT_EQ(root->transform().localPosition().y, 2.0f);
    EXPECT_EQ(seen, 1.0f);
}

TEST_F(FeedbackPlayerTest, FlashWithoutAColorableIsSkippedAndLogged) {
    LogCapture capture;
    auto* plain = GameObject::Create("plain")->AddComponent<FeedbackPlayer>();
    plain->AddEffect(FeedbackEffect::ColorFlash(Color::Red(), 0.2f));
    plain->Play();
    // With its sole effect skipped, the player has nothing to run and does not count as playing.
    EXPECT_FALSE(plain->IsPlaying());
    EXPECT_TRUE(capture.Contains("Colour flash"));
}

TEST_F(FeedbackPlayerTest, DestroyedWhilePlayingLeavesNothingBehind) {
    player->AddEffect(FeedbackEffect::ScaleShake(1.0f, {0.2f, 0.2f, 0}).UntilStopped());
    player->AddEffect(FeedbackEffect::ColorFlash(Color::Red(), 1.0f));
    player->Play();
    Step(0.1);
    // The child with the target and tint goes along with its parent. The endless shake would not
    // finish by itself, so a count of zero shows that the destruction ended it.
    GameObject::Destroy(being);
    Step(0.1);
    Step(0.1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}
