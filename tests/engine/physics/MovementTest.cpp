/*
 * Small scenes are run frame by frame to check how a character controller and rigid bodies move
 * against solid colliders. The fixture builds obstacles and a figure, Step advances time, and
 * position, velocity and grounding are read back afterwards. Walker drives the controller from its
 * Update; other tests call Move themselves. Those that check velocity run a Step first, because
 * velocity is worked out from the length of the current frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Walks by a fixed displacement per frame with gravity, like a figure on the road.
class Walker : public Component {
public:
    float speedX = 0.0f;
    float gravity = -25.0f;
    Vec3 velocity;
    void Update() override {
        // The object needs a controller next to this component; Figure provides one before the
        // tests add a Walker.
        auto* controller = GetComponent<CharacterController2D>();
        float dt = Time::deltaTime();
        velocity.x = speedX;
        velocity.y += gravity * dt;
        controller->Move(velocity * dt);
        // Takes over the speed actually reached, not the one asked for. The floor thereby cancels
        // the fall speed, which would otherwise grow by 25 * dt on every frame spent standing. The
        // x part is set afresh from speedX each time, so a wall does not stop the walker for good.
        velocity = controller->velocity();
    }
};

class MovementTest : public testsupport::EngineTest {
protected:
    GameObject* Solid(const std::string& name, Vec2 center, Vec2 size, bool trigger = false, int layer = 0) {
        auto* go = GameObject::Create(name);
        // The position is the middle of the box: a floor of height 1 centred at y = -0.5 has its
        // top at 0.
        go->transform().SetPosition(center);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // A 1 x 2 figure standing with its feet at `feet`.
    CharacterController2D* Figure(Vec2 feet) {
        auto* go = GameObject::Create("figure");
        // The transform sits in the middle of the figure, half its height above the feet. Feet and
        // Front take the half sizes 1 and 0.5 into account again, so they fit only a figure of
        // this size.
        go->transform().SetPosition({feet.x, feet.y + 1.0f, 0});
        go->AddComponent<BoxCollider2D>()->SetSize({1, 2});
        return go->AddComponent<CharacterController2D>();
    }
    static void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    static float Feet(CharacterController2D* c) { return c->transform().position().y - 1.0f; }
    static float Front(CharacterController2D* c) { return c->transform().position().x + 0.5f; }
};

}  // namespace

TEST_F(MovementTest, FallsOntoTheFloorAndIsGrounded) {
    Solid("floor", {0, -0.5f}, {100, 1});  // top at y = 0
    auto* figure = Figure({0, 1});
    auto* walker = figure->gameObject().AddComponent<Walker>();
    // A drop of 1 under a gravity of 25 takes about 0.28 s, far more than this single frame.
    StepFrames(1);
    EXPECT_FALSE(figure->isGrounded()) << "still in the air";
    StepFrames(60);
    EXPECT_TRUE(figure->isGrounded());
    EXPECT_NEAR(Feet(figure), 0.0f, 0.003f);
    // The tolerance is lopsided on purpose: a gap of up to 0.003 above the floor is accepted, but
    // hardly any depth below it.
    EXPECT_GE(Feet(figure), -1e-4f) << "never sinks into the floor";
    EXPECT_NEAR(figure->velocity().y, 0.0f, 1e-3f) << "gravity does not build up while standing";
    (void)walker;
}

TEST_F(MovementTest, StopsAtAWallAndSlidesAlongTheFloor) {
    Solid("floor", {0, -0.5f}, {100, 1});
    Solid("wall", {5.5f, 2}, {1, 4});  // face at x = 5
    auto* figure = Figure({0, 0});
    auto* walker = figure->gameObject().AddComponent<Walker>();
    walker->speedX = 3.0f;
    StepFrames(30);
    EXPECT_NEAR(figure->velocity().x, 3.0f, 1e-3f) << "walking on the floor is not slowed by it";
    EXPECT_TRUE(figure->isGrounded());
    // The front edge starts at x = 0.5, so the wall is 4.5 away, or 1.5 s at speed 3. The checks
    // above come before contact, those below after it.
    StepFrames(90);
    EXPECT_NEAR(Front(figure), 5.0f, 1e-3f);
    EXPECT_LE(Front(figure), 5.0f + 1e-4f);
    EXPECT_NEAR(figure->velocity().x, 0.0f, 1e-3f);
    EXPECT_TRUE(figure->isGrounded());
}

TEST_F(MovementTest, DiagonalPushIntoAWallKeepsTheOtherAxis) {
    Solid("wall", {1.5f, 0}, {1, 10});  // face at x = 1
    auto* figure = Figure({0, 0});
    // Gives the current frame a length of 0.1, by which Move divides. Without a Walker the figure
    // itself stays put.
    Step(0.1);
    figure->Move({2, 1, 0});
    EXPECT_NEAR(Front(figure), 1.0f, 1e-4f);
    EXPECT_NEAR(Feet(figure), 1.0f, 1e-5f);
    EXPECT_FALSE(figure->isGrounded());
    // Velocity comes from the distance covered, not from the one requested. The front goes from
    // 0.5 to 1, so x is 0.5 / 0.1 = 5 although 2 was asked for, while y keeps its full 1 / 0.1 =
    // 10.
    EXPECT_NEAR(figure->velocity().x, (1.0f - 0.5f) / 0.1f, 1e-3f);
    EXPECT_NEAR(figure->velocity().y, 10.0f, 1e-3f);
}

TEST_F(MovementTest, TriggersIgnoredLayersAndOwnPartsDoNotBlock) {
    Layers::Define(11, "Walker");
    Layers::Define(12, "Scenery");
    // The figure's path from x = 0 to 5 crosses both boxes. The first lets it through as a
    // trigger, the second because of this entry in the layer matrix.
    Physics2D::IgnoreLayerCollision(11, 12);
    Solid("trigger", {2, 1}, {1, 4}, true);
    Solid("scenery", {3, 1}, {1, 4}, false, 12);
    auto* figure = Figure({0, 0});
    figure->gameObject().SetLayer(11);
    auto* reach = GameObject::Create("reach", &figure->gameObject());
    // The child's box covers x = 0.5 to 1.5, right at the figure's front edge, so it would stop
    // the move at once if it counted as an obstacle.
    reach->transform().SetLocalPosition({1, 0, 0});
    reach->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    Step(0.1);
    figure->Move({5, 0, 0});
    EXPECT_NEAR(figure->transform().position().x, 5.0f, 1e-5f);
}

TEST_F(MovementTest, VelocityIsZeroOnAZeroLengthFrame) {
    auto* figure = Figure({0, 0});
    // With a frame length of zero there is nothing to divide by. Velocity then reads as zero, yet
    // the displacement is still carried out.
    Step(0.0);
    figure->Move({1, 0, 0});
    EXPECT_EQ(figure->velocity(), Vec3());
    EXPECT_NEAR(figure->transform().position().x, 1.0f, 1e-6f);
}

TEST_F(MovementTest, KinematicBodyMovesOnlyByItsVelocityOrMovePosition) {
    auto* go = GameObject::Create("arrow");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    Step(0.1);  // five fixed steps
    EXPECT_EQ(go->transform().position(), Vec3()) << "no gravity on a kinematic body";

    body->SetVelocity({-13, 0});
    Step(0.1);
    // Five fixed steps of 0.02 at a speed of -13 give -1.3.
    EXPECT_NEAR(go->transform().position().x, -1.3f, 1e-4f);

    body->MovePosition({4, 2});
    EXPECT_NEAR(go->transform().position().x, -1.3f, 1e-4f) << "waits for the next fixed step";
    Step(0.02);
    // The result is exactly the target: the velocity of -13, still set, adds nothing in the step
    // that carries out MovePosition.
    EXPECT_EQ(go->transform().position(), Vec3(4, 2, 0));
}

TEST_F(MovementTest, DynamicBodyFallsAndLandsStaticBodyStays) {
    Solid("floor", {0, -0.5f}, {20, 1});
    auto* crate = GameObject::Create("crate");
    crate->transform().SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider2D>();
    auto* body = crate->AddComponent<Rigidbody2D>();
    auto* post = GameObject::Create("post");
    post->transform().SetPosition({5, 3, 0});
    // The post has no collider and nothing beneath it, so only its static type keeps it from
    // falling.
    post->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);

    StepFrames(120);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 1e-4f);
    // Compared exactly: landing clears the fall speed instead of leaving a small remainder.
    EXPECT_EQ(body->velocity().y, 0.0f);
    EXPECT_EQ(post->transform().position(), Vec3(5, 3, 0));
}
