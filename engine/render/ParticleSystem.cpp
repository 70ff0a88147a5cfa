/*
 * Simulates a pool of particles and draws them as one batch of textured quads. Update passes the
 * frame time to Simulate, which ages and moves the living particles and then lets RunEmission call
 * Spawn for new ones. Living particles fill the first count_ slots of pool_, and the loops rely on
 * that. emitting_ says whether new particles are due, while playing_ also covers the time until
 * the last one dies. OnEnable registers a drawer that calls Draw with the main camera, and
 * OnDisable removes it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// 0 degrees points right and 90 up, in world axes.
Vec2 Direction(float degrees) {
    float r = degrees * mathf::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// Counter-clockwise on screen (y down).
Vec2 TurnOnScreen(Vec2 v, float degrees) {
    // Turning (1, 0) by 90 degrees gives (0, -1), which is up on screen.
    float r = degrees * mathf::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Counter-clockwise in the world (y up).
Vec2 TurnInWorld(Vec2 v, float degrees) {
    float r = degrees * mathf::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Absolute values keep a mirrored object from giving negative sizes: a scale of (2, -4) gives 3. z
// is ignored.
float MeanScale(Vec3 s) { return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f; }

}  // namespace

// Keys must be sorted by time; outside their range the nearest end colour holds. Two keys at the
// same time make a hard step: the earlier one counts at that moment, and just after it the blend
// starts from the later one.
Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // With keys at 0.2 and 0.6, t = 0.3 lies a quarter of the way, so a quarter of the
            // difference is added.
            float span = b.time - a.time;
            return mathf::LerpUnclamped(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

ParticleSystem::ParticleSystem() : sprite_(SpriteLibrary::Get("Shape/GradientRadial")) {}

void ParticleSystem::SetSprite(std::string_view name) { sprite_ = SpriteLibrary::Get(name); }

void ParticleSystem::SetSortingLayer(std::string_view name) { sortingLayer_ = SortingLayers::IndexOf(name); }

float ParticleSystem::Random01() {
    // Zero means not seeded yet. Xorshift could never leave zero, so a seed that comes out as zero
    // becomes 1.
    if (rng_ == 0) {
        uint32_t seed = randomSeed ? randomSeed : static_cast<uint32_t>(InstanceId() * 2654435761u) ^ 0x6D2B79F5u;
        rng_ = seed ? seed : 1u;
    }
    // xorshift32: plenty for looks, and independent of the game's generator.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Fits the buffers to maxParticles, so a changed limit takes effect at the next Play, Emit or
// Simulate. Lowering it drops the particles beyond the new end.
void ParticleSystem::EnsurePool() {
    const size_t n = static_cast<size_t>(std::max(0, maxParticles));
    if (pool_.size() == n) return;
    pool_.resize(n);
    count_ = std::min(count_, maxParticles);
    vertices_.resize(n * 4);
    indices_.resize(n * 6);
    for (size_t i = 0; i < n; ++i) {
        int b = static_cast<int>(i * 4);
        int* q = &indices_[i * 6];
        // Two triangles per quad; the second particle gets 4, 5, 6 and 4, 6, 7. The pattern does
        // not depend on which particle is drawn, so it is written only on a resize.
        q[0] = b, q[1] = b + 1, q[2] = b + 2, q[3] = b, q[4] = b + 2, q[5] = b + 3;
    }
}

void ParticleSystem::Awake() { EnsurePool(); }

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    auto list = GetComponentsInChildren<ParticleSystem>(true);
    // The caller must always act on this system, even if the search leaves it out.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.insert(list.begin(), this);
    return list;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        // A system that has stopped emitting but still has particles does start again, and keeps
        // them.
        if (ps->emitting_) continue;
        ps->EnsurePool();
        if (ps->randomSeed) ps->rng_ = 0;  // a fixed seed gives the same effect every time
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0.0f;
        // Lies before the cycle's start, so that a burst at time 0 still counts as new.
        ps->previous_ = -1.0f;
        ps->rateCarry_ = 0.0f;
        ps->delayLeft_ = std::max(0.0f, ps->startDelay);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->emitting_ = false;
        // With particles left, playing_ stays true until Simulate sees the last one die.
        if (ps->count_ == 0) ps->playing_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->count_ = 0;
        if (!ps->emitting_) ps->playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i) Spawn();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Emit can leave particles in a system that is not playing, so the count is checked as well.
    if (playing_ || count_ > 0) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->playing_ || ps->count_ > 0)) return true;
    return false;
}

void ParticleSystem::Spawn() {
    if (count_ >= static_cast<int>(pool_.size())) return;  // the pool is full: skip, never grow
    const float axis = 90.0f + shapeRotation;
    Vec2 pos, dir;
    // With a fixed seed the effect depends on the order and number of Random01 calls here, so
    // adding or moving one changes every seeded effect.
    switch (shape) {
        case Shape::Point: dir = Direction(360.0f * Random01()); break;
        case Shape::Circle: {
            float a = 360.0f * Random01();
            dir = Direction(a);
            // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half
            // the radius, which encloses a quarter of the area. Without it they would crowd the
            // centre.
            pos = dir * (shapeRadius * std::sqrt(Random01()));
            break;
        }
        case Shape::Cone: {
            Vec2 across = Direction(axis - 90.0f);
            pos = across * (shapeRadius * (Random01() * 2.0f - 1.0f));
            // The draw is mapped to -1..1; with no shape rotation and an angle of 25 the direction
            // lies between 65 and 115 degrees.
            dir = Direction(axis + coneAngle * (Random01() * 2.0f - 1.0f));
            break;
        }
    }
    Particle& p = pool_[static_cast<size_t>(count_++)];
    float speed = Pick(startSpeed);
    p.size = Pick(startSize);
    // Draw divides the age by the lifetime, so it must not be zero.
    p.lifetime = std::max(0.001f, Pick(startLifetime));
    p.age = 0.0f;
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.color = Color::Lerp(startColorMin, startColorMax, Random01());
    if (simulationSpace == Space::Local) {
        p.position = pos;
        p.velocity = dir * speed;
        return;
    }
    // World particles take the transform's position, turn and scale once, at birth, and do not
    // follow the object afterwards. Local ones are transformed in Draw instead.
    const Transform& t = transform();
    float scale = MeanScale(t.lossyScale());
    p.position = t.TransformPoint(pos);
    p.velocity = Vec3(TurnInWorld(dir, t.rotation()) * (speed * scale));
    p.size *= scale;
    p.rotation += t.rotation();
}

void ParticleSystem::RunEmission(float seconds) {
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0.0f) return;
        // The part of the step after the delay still emits: 0.1 s of delay and a step of 0.25 s
        // leave 0.15 s.
        seconds = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    const float cycle = std::max(duration, 0.01f);
    float remaining = seconds;
    bool wrapped = false;
    for (;;) {
        float end = time_ + remaining;
        float stepEnd = std::min(end, cycle);
        // The fraction is carried over, so low rates work at any frame rate: 10 per second over
        // 0.25 s gives 2.5, which spawns 2 and keeps 0.5.
        rateCarry_ += std::max(0.0f, rateOverTime) * (stepEnd - time_);
        int n = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) Spawn();
        for (const Burst& b : bursts) {
            for (int c = 0; c < std::max(1, b.cycles); ++c) {
                float at = b.time + static_cast<float>(c) * b.interval;
                // The window leaves out its start and includes its end, so a burst on the border
                // of two steps fires once. One timed after the cycle's end does not fire.
                if (at > previous_ && at <= stepEnd && at <= cycle) {
                    // 3 to 5 gives 3 + int(r * 3), so each count is equally likely. The limit in
                    // the loop below keeps the number from exceeding maxCount.
                    int count = b.minCount + static_cast<int>(Random01() * static_cast<float>(b.maxCount - b.minCount + 1));
                    for (int i = 0; i < std::min(count, b.maxCount); ++i) Spawn();
                }
            }
        }
        previous_ = stepEnd;
        time_ = stepEnd;
        if (end < cycle) return;
        if (!looping) {
            emitting_ = false;
            return;
        }
        remaining = end - cycle;
        // A huge step (a long pause) would loop through many cycles whose particles are dead anyway.
        if (wrapped && remaining > cycle) remaining = std::fmod(remaining, cycle);
        // Set after the check, so one full cycle still runs before whole cycles are dropped: with
        // a duration of 1, a step of 10.5 s from time 0 takes three passes, of 1, 1 and 0.5 s.
        wrapped = true;
        time_ = 0.0f;
        previous_ = -1.0f;
        if (remaining <= 0.0f) return;
    }
}

// Existing particles move before new ones are emitted, so a new particle is first drawn at its
// starting point with age 0. A step of 0 moves nothing but can still fire a burst at time 0.
void ParticleSystem::Simulate(float seconds) {
    EnsurePool();
    if (seconds > 0.0f && count_ > 0) {
        Vec2 g = gravity;
        if (simulationSpace == Space::Local) {
            // Gravity pulls down in the world, whatever the object's turn and scale.
            const Transform& t = transform();
            Vec3 s = t.lossyScale();
            // Draw applies the object's turn and scale, so gravity is put through the inverse
            // first: at scale 2, -10 becomes -5 here and looks like -10 again. An axis scaled to
            // zero gets none.
            g = TurnInWorld(g, -t.rotation());
            g = {s.x != 0.0f ? g.x / s.x : 0.0f, s.y != 0.0f ? g.y / s.y : 0.0f};
        }
        for (int i = 0; i < count_;) {
            Particle& p = pool_[static_cast<size_t>(i)];
            p.age += seconds;
            if (p.age >= p.lifetime) {
                // The last living particle fills the gap, and i stays put because that one has not
                // been moved yet. The order of particles therefore changes over time.
                p = pool_[static_cast<size_t>(--count_)];
                continue;
            }
            p.velocity += Vec3(g * seconds);
            p.position += p.velocity * seconds;
            p.rotation += p.angularVelocity * seconds;
            ++i;
        }
    }
    if (emitting_) RunEmission(std::max(0.0f, seconds));
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) {
    if (count_ == 0) return;
    const Transform& t = transform();
    const bool local = simulationSpace == Space::Local;
    // The object's frame, once: origin and axes in world units.
    Vec3 origin = t.TransformPoint({0, 0, 0});
    // With the axes at hand, a local position (2, 1) is origin + 2 ex + ey, which saves a
    // TransformPoint call per particle.
    Vec3 ex = t.TransformPoint({1, 0, 0}) - origin, ey = t.TransformPoint({0, 1, 0}) - origin;
    const float scale = local ? MeanScale(t.lossyScale()) : 1.0f;
    const float turn = local ? t.rotation() : 0.0f;
    const float ppu = camera.PixelsPerUnit();
    static const Vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static const Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int drawn = 0;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        float life = p.age / p.lifetime;
        Color c = p.color * colorOverLifetime.Evaluate(life);
        float size = p.size * sizeOverLifetime.Evaluate(life) * scale * ppu;
        if (c.a <= 0.0f || size <= 0.0f) continue;
        Vec3 world = local ? origin + ex * p.position.x + ey * p.position.y : p.position;
        Vec2 at = camera.WorldToScreenPoint(world);
        // The margin is the full size, more than the 0.71 of it that a turned quad's corner can
        // reach, so no visible particle is skipped.
        if (at.x + size < 0 || at.y + size < 0 || at.x - size > Renderer::kLogicalWidth ||
            at.y - size > Renderer::kLogicalHeight)
            continue;
        float angle = p.rotation + turn;
        // Indexed by drawn, not i, so skipped particles leave no gaps and the first drawn * 6
        // indices fit.
        Vertex* v = &vertices_[static_cast<size_t>(drawn) * 4];
        for (int k = 0; k < 4; ++k) {
            Vec2 offset = angle != 0.0f ? TurnOnScreen(kCorners[k] * size, angle) : kCorners[k] * size;
            v[k] = {at + offset, c, kUv[k]};
        }
        ++drawn;
    }
    if (drawn == 0) return;
    renderer.DrawGeometry(&sprite_, std::span<const Vertex>(vertices_.data(), static_cast<size_t>(drawn) * 4),
                          std::span<const int>(indices_.data(), static_cast<size_t>(drawn) * 6));
}

void ParticleSystem::OnEnable() {
    // Both callbacks hold this, so the drawer must be removed before the system goes away. The
    // sort key is built on each call and follows later changes of layer and order.
    drawer_ = RenderSystem::AddDrawer(
        RenderSystem::Pass::World, [this] { return SortKey{sortingLayer_, sortingOrder}; },
        [this](Renderer& r) {
            if (Camera* cam = Camera::main()) Draw(r, *cam);
        });
    if (playOnAwake) {
        Clear(false);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    RenderSystem::RemoveDrawer(drawer_);
    drawer_ = 0;
    // Play skips a system that is still emitting, so this must be reset for playOnAwake to restart
    // it on the next enable.
    emitting_ = false;
    playing_ = false;
    count_ = 0;
}

}  // namespace engine
