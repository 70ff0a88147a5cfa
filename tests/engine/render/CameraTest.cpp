// The orthographic camera: world and screen points, the main camera, following a target.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Checks the camera's arithmetic on a 1280 by 720 screen and its behaviour over stepped frames.
// Tests place cameras through one helper, then either convert points directly, which needs no
// step, or call Follow and step the engine so that the camera moves.
class CameraTest : public testsupport::EngineTest {
protected:
    // The size is half the height of the view in world units: 5 shows 10 units over 720 pixels, or
    // 72 pixels per unit. The camera belongs to the object created here.
    Camera* MakeCamera(const char* name = "Camera", Vec3 at = {}, float size = 5) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

// A point one unit left of and two below the camera lands 72 pixels left and 144 down from the
// centre (640, 360). At size 2.5 a unit is 144 pixels. The way back is compared in x and y alone,
// as a screen point holds no depth.
TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    struct Case {
        Vec3 camera;
        float size;
        Vec3 world;
        Vec2 screen;
    } cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {640, 360}},
        {{2, 1, 0}, 5, {2, 1, 0}, {640, 360}},
        {{2, 1, 0}, 5, {2 + 5 * 16.0f / 9.0f, 6, 0}, {1280, 0}},  // top right corner
        {{0, 0, 0}, 5, {-1, -2, 0}, {640 - 72, 360 + 144}},       // y goes down on screen
        {{-3, 4, 0}, 2.5f, {-2, 4, 0}, {640 + 144, 360}},          // a smaller size zooms in
    };
    for (const Case& c : cases) {
        auto* cam = MakeCamera("Camera", c.camera, c.size);
        Vec2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        engine::GameObject::Destroy(&cam->gameObject());
        // The step gives the engine a frame to carry out the Destroy before the next camera is
        // made.
        Step();
    }
    auto* cam = MakeCamera("Camera", {1, 1, 0}, 5);
    auto view = cam->ViewRect();
    EXPECT_FLOAT_EQ(view.height, 10);
    EXPECT_FLOAT_EQ(view.width, 10 * 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(view.Center().x, 1);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 72);
}

// Without a tagged camera the earliest one made is chosen. A disabled component and an inactive
// object both rule a camera out, tagged or not, so the last check finds none left.
TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = MakeCamera("First");
    auto* tagged = MakeCamera("Tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, FollowSnapsOrSmoothsTowardTheTargetWithoutOvershoot) {
    auto* cam = MakeCamera("Camera", {0, 0, -10});
    auto* hero = engine::GameObject::Create("Hero");
    hero->transform().SetPosition({4, 1, 0});
    // With no smoothing time the camera jumps to target plus offset in one step: (4 + 1, 1 + 2).
    cam->Follow(hero, {1, 2, 0});
    Step();
    EXPECT_EQ(cam->transform().position(), (Vec3{5, 3, -10})) << "snaps, keeping its own z";

    cam->Follow(hero, {}, 0.2f);
    hero->transform().SetPosition({14, 1, 0});
    float last = cam->transform().position().x;
    // The 120 steps cover 2 s, ten times the smoothing time. Comparing with the previous x catches
    // a camera that swings back, and the upper bound catches one that passes the target.
    for (int i = 0; i < 120; ++i) {
        Step(1.0 / 60);
        float x = cam->transform().position().x;
        ASSERT_GE(x, last) << "frame " << i;
        ASSERT_LE(x, 14.0f) << "frame " << i;
        last = x;
        // Index 12 is the thirteenth step, about 0.217 s after the target moved.
        if (i == 12) {
            EXPECT_GT(x, 9.0f) << "most of the way after a bit over its smoothing time";
        }
    }
    EXPECT_NEAR(last, 14.0f, 0.01f);
    EXPECT_FLOAT_EQ(cam->transform().position().z, -10);

    // Once its target is destroyed the camera must let go of it, stay where it is and report no
    // target.
    engine::GameObject::Destroy(hero);
    Step();
    Vec3 stay = cam->transform().position();
    Step();
    EXPECT_EQ(cam->transform().position(), stay);
    EXPECT_EQ(cam->followTarget(), nullptr);
}

// The velocity is passed by reference and carries the motion from call to call, so a caller keeps
// one per followed value and clears it before an unrelated move.
TEST(SmoothDamp, ReachesTheTargetAndHonoursTheSpeedLimit) {
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) x = engine::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    EXPECT_NEAR(x, 10, 1e-3);
    v = 0;
    // Here the time step is 0.1 s and the limit 2 units a second, so one call may cover at most
    // 0.2 units.
    x = engine::SmoothDamp(0, 100, v, 0.5f, 0.1f, 2.0f);
    EXPECT_LE(x, 0.2f + 1e-4f) << "at most 2 units a second";
}

}  // namespace
