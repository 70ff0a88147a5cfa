/*
 * Boxes and circles are put at known coordinates, and overlap and ray queries have to find the
 * right ones. Overlap results come in creation order, while a ray answers with the nearest hit. A
 * layer mask, the active state of an object and the simulated flag of its body each decide whether
 * a collider can be found. No test here runs a Step, so queries have to see new or changed
 * colliders at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class QueryTest : public testsupport::EngineTest {
protected:
    Collider2D* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    Collider2D* Circle(const std::string& name, Vec2 at, float radius) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }
    // Keeps the order of the result, so comparing names checks the order as well as the contents.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (auto* c : colliders) out.push_back(c->gameObject().name());
        return out;
    }
};

}  // namespace

TEST_F(QueryTest, OverlapCircleAllFiltersByShapeAndLayerMask) {
    Layers::Define(8, "Enemy");
    Box("near", {1, 0});
    Box("far", {5, 0});
    // The centres are 1.2 apart and the radii add up to 1.5, so the circles overlap. The box
    // "near" is reached at x = 0.5, while "far" begins only at 4.5.
    Circle("round", {0, 1.2f}, 0.5f);
    Box("enemy", {-1, 0}, {1, 1}, 8);
    // Lies right on the centre of the query, so only being inactive can keep it out of the result.
    auto inactive = Box("off", {0, 0});
    inactive->gameObject().SetActive(false);

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1.0f)),
              (std::vector<std::string>{"near", "round", "enemy"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1.0f, Physics2D::GetMask({"Enemy"}))),
              (std::vector<std::string>{"enemy"}));
    // A mask of 0 selects no layer at all; it does not stand for the default mask.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1.0f, 0).empty());
}

TEST_F(QueryTest, OverlapBoxAnswersTheFirstInCreationOrder) {
    Box("a", {0, 0});
    Box("b", {0.5f, 0});
    // The queried area covers x = 0.3 to 0.5 and touches both boxes. The centre of "b" is nearer,
    // 0.1 against 0.4, but the older "a" is the answer.
    EXPECT_EQ(Physics2D::OverlapBox({0.4f, 0}, {0.2f, 0.2f})->gameObject().name(), "a");
    EXPECT_EQ(Physics2D::OverlapBox({10, 0}, {1, 1}), nullptr);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.4f, 0}, {0.2f, 0.2f}).size(), 2u);
}

TEST_F(QueryTest, DefaultMaskLeavesOutIgnoreRaycast) {
    // Layer 2 is missing from the default mask, and that holds for overlap queries as well as
    // rays. A caller has to pass kAllLayers, or another mask with that layer, to find it.
    Box("hidden", {0, 0}, {1, 1}, 2);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}), nullptr);
    EXPECT_NE(Physics2D::OverlapBox({0, 0}, {1, 1}, Physics2D::kAllLayers), nullptr);
}

TEST_F(QueryTest, RaycastFindsTheNearestHitWithPointNormalAndFraction) {
    // Created before the nearer box, so answering in creation order would return the wrong one.
    Box("wall", {5, 0}, {1, 4});
    Box("closer", {3, 0}, {1, 1});
    Circle("ball", {0, 4}, 1.0f);

    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "closer");
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    // The share of the ray's length used up at the hit: 2.5 of 10.
    EXPECT_FLOAT_EQ(hit.fraction, 0.25f);
    EXPECT_EQ(hit.point, Vec2(2.5f, 0));
    EXPECT_EQ(hit.normal, Vec2(-1, 0));

    auto up = Physics2D::Raycast({0, 0}, {0, 2});  // direction need not be unit length
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider->gameObject().name(), "ball");
    // Measured in world units from the origin to the lower edge of the ball, 4 - 1 = 3. The length
    // 2 of the direction does not scale it.
    EXPECT_FLOAT_EQ(up.distance, 3.0f);
    EXPECT_NEAR(up.normal.y, -1.0f, 1e-6f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f)) << "out of reach";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    // A zero direction gives no line to follow and is answered with no hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(QueryTest, RaycastFromInsideHitsAtZero) {
    Box("room", {0, 0}, {4, 4});
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    // The ray reports the collider it starts in, at its own origin, and not the far side of the
    // room at x = 2.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, Vec2(0, 0));
}

TEST_F(QueryTest, OverlapColliderSeesWhatStandsInsideATriggerUsingTheMatrix) {
    Layers::Define(8, "Enemy");
    Layers::Define(10, "Detection");
    auto* area = Box("fight", {0, 0}, {2, 1}, 10);
    area->SetIsTrigger(true);
    Box("first", {0.5f, 0}, {1, 1}, 8);
    Box("second", {-0.5f, 0}, {1, 1}, 8);
    // Parts of the same body are never reported.
    area->gameObject().AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The child has no body of its own, so its collider belongs to the body of "fight" and is left
    // out.
    auto* own = GameObject::Create("own part", &area->gameObject());
    own->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Names(Physics2D::OverlapCollider(*area)), (std::vector<std::string>{"first", "second"}));
    Physics2D::IgnoreLayerCollision(8, 10);
    EXPECT_TRUE(Physics2D::OverlapCollider(*area).empty());
    // An explicit mask takes the place of the layer matrix: both enemies are found again although
    // layers 8 and 10 still ignore each other.
    EXPECT_EQ(Physics2D::OverlapCollider(*area, Physics2D::GetMask({"Enemy"})).size(), 2u);
}

TEST_F(QueryTest, UnsimulatedBodyHidesItsColliders) {
    auto* c = Box("ghost", {0, 0});
    auto* body = c->gameObject().AddComponent<Rigidbody2D>();
    body->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}), nullptr);
    // Simulation can be switched back on, and the same collider answers again without being added
    // anew.
    body->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}), c);
}

TEST_F(QueryTest, UnknownLayerNamesAreLeftOutOfAMask) {
    Layers::Define(8, "Enemy");
    // A name that is not defined adds no bit, so the known layer's bit is all that remains.
    EXPECT_EQ(Physics2D::GetMask({"Enemy", "NoSuchLayer"}), 1u << 8);
}
