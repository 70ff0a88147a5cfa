// Particle systems: counts over time for bursts and rates, stopping, pooling, motion, drawing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

// An eighth of a second is exact in binary, so summed steps land exactly on times such as 0.25,
// 0.5 and 1.0. The frame-by-frame counts below rely on that.
constexpr double kFrame = 0.125;

class ParticleTest : public testsupport::EngineTest {
protected:
    // Configured before it wakes, so playOnAwake starts it with these settings.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup, engine::GameObject* parent = nullptr) {
        // Holds back the waking of the new object until Make returns, by which time setup has run.
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Effect", parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // No steady emission unless setup, which runs later and so wins, asks for it. Burst tests
        // can then expect exact counts.
        ps->rateOverTime = 0.0f;
        ps->randomSeed = 7;
        setup(*ps);
        return ps;
    }
    // Entry i is the count after step i + 1, so the state before the first step is not in the
    // list. Some tests ignore the result and call this just to let time pass.
    std::vector<int> Counts(ParticleSystem& ps, int frames, double frame = kFrame) {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            Step(frame);
            counts.push_back(ps.particleCount());
        }
        return counts;
    }
};

TEST_F(ParticleTest, BurstLivesItsLifetimeAndTheSystemEndsAfterItsDuration) {
    auto* ps = Make([](ParticleSystem& p) {
        p.duration = 1.0f;
        // Time, then the least and the greatest count. Equal counts leave nothing to chance.
        p.bursts = {{0.0f, 10, 10}};
        p.startLifetime = 0.5f;
    });
    EXPECT_TRUE(ps->isPlaying());
    std::vector<int> counts;
    std::vector<bool> playing;
    // Nine steps reach 1.125 s, one step past the duration: the eighth lands on 1.0 s, where
    // playing turns false.
    for (int i = 0; i < 9; ++i) {
        Step(kFrame);
        counts.push_back(ps->particleCount());
        playing.push_back(ps->isPlaying());
    }
    // The burst shows in the first step and lasts 0.5 / 0.125 = 4 samples, so the fifth is the
    // first zero.
    EXPECT_EQ(counts, (std::vector<int>{10, 10, 10, 10, 0, 0, 0, 0, 0}));
    // Still playing while it could emit, over once the duration has passed and nothing is left.
    EXPECT_EQ(playing, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleTest, RateEmitsEvenlyUpToTheSteadyStateAndThePoolLimit) {
    auto* ps = Make([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = 20.0f;
        p.startLifetime = 1.0f;
    });
    // Each step is worth 20 / 16 = 1.25 particles, so the fraction has to carry over: eight steps
    // give 10, where dropping it would give 8.
    auto counts = Counts(*ps, 8, 1.0 / 16);
    EXPECT_EQ(counts.back(), 10) << "20 a second for half a second";
    // Nothing reaches its one-second lifetime within this half second, so the count can't fall.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    // Another 2.5 s outlasts the lifetime, so deaths balance births at about 20 * 1 = 20. The
    // bounds leave one either way for where a birth falls within a step.
    Counts(*ps, 40, 1.0 / 16);
    EXPECT_GE(ps->particleCount(), 19);
    EXPECT_LE(ps->particleCount(), 21);
    // Lowered while about 20 are alive. The 16 steps that follow last a whole lifetime, so the
    // older particles are gone by the check.
    ps->maxParticles = 15;
    Counts(*ps, 16, 1.0 / 16);
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleTest, LoopingBurstRepeatsEveryCycle) {
    auto* ps = Make([](ParticleSystem& p) {
        p.looping = true;
        p.duration = 0.5f;
        // A cycle is 0.5 / 0.125 = 4 steps. The second burst arrives in step two (5 + 2 = 7), the
        // first dies in step three (2 left), and step four is empty before the cycle starts over.
        p.bursts = {{0.0f, 5, 5}, {0.25f, 2, 2}};
        p.startLifetime = 0.25f;
    });
    // The second burst joins the first; each dies a quarter second after it came.
    EXPECT_EQ(Counts(*ps, 8), (std::vector<int>{5, 7, 2, 0, 5, 7, 2, 0}));
}

TEST_F(ParticleTest, StopLetsParticlesDieAndClearRemovesThem) {
    auto* ps = Make([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = 40.0f;
        p.startLifetime = 0.5f;
    });
    // One second is twice the lifetime, so the count has settled near 40 * 0.5 = 20.
    Counts(*ps, 8);
    int before = ps->particleCount();
    ASSERT_GT(before, 15);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "particles are still alive";
    // One step retires about 40 * 0.125 = 5 of the 20, so some must be gone and some left.
    Step(kFrame);
    EXPECT_LT(ps->particleCount(), before);
    EXPECT_GT(ps->particleCount(), 0);
    // With the step above this makes 0.625 s since Stop, longer than the last particle can live.
    Counts(*ps, 4);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Counts(*ps, 4);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "Clear does not stop emission";
    Step(kFrame);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ReenablingRestartsAndDisablingClears) {
    auto* ps = Make([](ParticleSystem& p) {
        p.bursts = {{0.0f, 10, 10}};
        p.startLifetime = 2.0f;
        p.duration = 0.25f;
    });
    // Two steps use up the whole duration, while the two-second lifetime keeps all ten alive for
    // the disabling to remove.
    Counts(*ps, 2);
    ASSERT_EQ(ps->particleCount(), 10);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Time starts again from zero, so the burst at 0 is due once more. The count below is 10 and
    // not 20 because the old particles were cleared.
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 10) << "the burst fires again";
}

TEST_F(ParticleTest, ThePoolNeverGrowsOrMoves) {
    auto* ps = Make([](ParticleSystem& p) {
        p.maxParticles = 50;
        p.looping = true;
        p.bursts = {{0.0f, 1000, 1000}};
        p.rateOverTime = 500;
    });
    Step(kFrame);
    // Taken once the pool is full. A reallocation later would show as a different address.
    const ParticleSystem::Particle* pool = ps->particles().data();
    for (int i = 0; i < 20; ++i) {
        Step(kFrame);
        // Asks for more than a full pool can hold; the surplus is dropped.
        ps->Emit(100);
        EXPECT_EQ(ps->particleCount(), 50);
        EXPECT_EQ(ps->particles().data(), pool);
    }
}

TEST_F(ParticleTest, ChildSystemsFollowTheParent) {
    auto* parent = Make([](ParticleSystem& p) { p.playOnAwake = false; });
    auto* child = Make([](ParticleSystem& p) { p.playOnAwake = false; }, &parent->gameObject());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Plays the parent alone, whereas the plain Play and Stop calls reach the child too.
    parent->Play(false);
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    // Only the child has particles now, so the parent is alive when its children count and not
    // when asked about itself alone.
    child->Emit(3);
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST_F(ParticleTest, EffectsDoNotDrawFromTheGamesRandomGenerator) {
    auto before = engine::Random::Shared().GetState();
    auto* ps = Make([](ParticleSystem& p) {
        // Count, speed, lifetime and position all have a range here, so a draw from the shared
        // generator would change its state.
        p.bursts = {{0.0f, 20, 40}};
        p.startSpeed = {1, 3};
        p.startLifetime = {0.5f, 1.0f};
        p.shape = ParticleSystem::Shape::Circle;
        p.shapeRadius = 1;
    });
    Counts(*ps, 4);
    EXPECT_GE(ps->particleCount(), 20);
    EXPECT_EQ(engine::Random::Shared().GetState(), before);
}

TEST_F(ParticleTest, ShapesAimAlongTheirAxisAndTheTransform) {
    // Angles are in degrees, counter-clockwise from straight up: -90 turns (0, 1) into (1, 0). The
    // velocity is a unit direction, scaled by the start speed of 2 in the checks.
    struct Case {
        float shapeRotation, objectRotation;
        engine::Vec2 velocity;
    } cases[] = {
        {0, 0, {0, 1}}, {-90, 0, {1, 0}}, {90, 0, {-1, 0}}, {0, -90, {1, 0}}, {0, 180, {0, -1}},
    };
    for (const Case& c : cases) {
        auto* ps = Make([&](ParticleSystem& p) {
            p.playOnAwake = false;
            p.coneAngle = 0;
            p.startSpeed = 2;
            p.shapeRotation = c.shapeRotation;
            // In world space the stored velocity includes the object's turn; in local space it
            // would be relative to the object.
            p.simulationSpace = ParticleSystem::Space::World;
        });
        ps->transform().SetRotation(c.objectRotation);
        ps->Emit(1);
        auto v = ps->particles()[0].velocity;
        EXPECT_NEAR(v.x, 2 * c.velocity.x, 1e-4) << c.shapeRotation << " / " << c.objectRotation;
        EXPECT_NEAR(v.y, 2 * c.velocity.y, 1e-4) << c.shapeRotation << " / " << c.objectRotation;
    }
    // A circle sends particles out from its centre.
    auto* ring = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape = ParticleSystem::Shape::Circle;
        p.shapeRadius = 2;
        p.startSpeed = 1;
    });
    ring->Emit(30);
    for (const auto& p : ring->particles()) {
        EXPECT_LE(p.position.Length(), 2.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.Length(), 1.0f, 1e-4);
        // Too near the centre, the outward direction is lost in rounding. Elsewhere a positive dot
        // product means the particle moves away from it.
        if (p.position.Length() > 0.1f) {
            EXPECT_GT(p.position.x * p.velocity.x + p.position.y * p.velocity.y, 0.0f);
        }
    }
}

TEST_F(ParticleTest, GravityPullsDownInTheWorldWhateverTheObjectsTurn) {
    for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
        auto* ps = Make([&](ParticleSystem& p) {
            p.playOnAwake = false;
            p.startSpeed = 0;
            p.startLifetime = 5;
            p.gravity = {0, -10};
            p.simulationSpace = space;
        });
        ps->transform().SetRotation(180);  // upside down: local up is world down
        ps->Emit(1);
        Counts(*ps, 8);
        // Eight steps make one second, so the speed gained is 10. Velocity is kept in the
        // simulation space, and in the overturned local one the same downward pull reads as +10.
        float expected = space == ParticleSystem::Space::World ? -10.0f : 10.0f;
        EXPECT_NEAR(ps->particles()[0].velocity.y, expected, 1e-3);
        EXPECT_NEAR(ps->particles()[0].velocity.x, 0.0f, 1e-3);
    }
}

TEST_F(ParticleTest, DrawsOneTintedQuadPerParticleWhereTheSimulationSpaceSaysSo) {
    rendertest::RecordingScope rec;
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;  // 72 pixels a unit
    auto make = [&](ParticleSystem::Space space) {
        return Make([&](ParticleSystem& p) {
            p.playOnAwake = false;
            p.startSpeed = 0;
            p.startLifetime = 1;
            p.startSize = 1;
            p.simulationSpace = space;
            p.colorOverLifetime = engine::ColorGradient::FadeOut(engine::Color::Red());
            p.sizeOverLifetime = engine::Curve::Linear(1, 0);
        });
    };
    auto* local = make(ParticleSystem::Space::Local);
    auto* world = make(ParticleSystem::Space::World);
    // Draws the world system second, which fixes calls[0] as local and calls[1] as world.
    world->sortingOrder = 1;
    local->Emit(1);
    world->Emit(1);
    Step(0.5);
    // Both move right after emitting: only the local particle goes with its object.
    local->transform().SetPosition({2, 0, 0});
    world->transform().SetPosition({2, 0, 0});
    engine::RenderSystem::RenderFrame();
    const auto& calls = rec->lastFrame;
    ASSERT_EQ(calls.size(), 2u);
    auto centre = [](const rendertest::Call& c) {
        // The mean of the corners, which holds for four vertices only.
        engine::Vec2 sum;
        for (auto& v : c.vertices) sum += v.position;
        return sum / 4.0f;
    };
    ASSERT_EQ(calls[0].vertices.size(), 4u);
    ASSERT_EQ(calls[0].indices.size(), 6u);
    EXPECT_EQ(calls[0].sprite, "Shape/GradientRadial");
    EXPECT_NEAR(centre(calls[0]).x, 640 + 2 * 72, 1e-3) << "local space moves with the object";
    EXPECT_NEAR(centre(calls[1]).x, 640, 1e-3) << "world space stays where it was emitted";
    // Half way through life: half the alpha of the red fade, half the size.
    EXPECT_NEAR(calls[0].vertices[0].color.a, 0.5f, 1e-3);
    // The fade touches alpha alone; the colour is not multiplied by it.
    EXPECT_FLOAT_EQ(calls[0].vertices[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].vertices[0].color.g, 0.0f);
    // Vertices 0 and 2 lie on opposite sides: 1 unit * 72 pixels * 0.5 = 36.
    EXPECT_NEAR(calls[0].vertices[2].position.x - calls[0].vertices[0].position.x, 36, 1e-3);
}

}  // namespace
