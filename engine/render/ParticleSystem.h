#pragma once
// Particles drawn as tinted sprites in the world pass. A system emits for `duration` seconds
// (again and again when looping) at `rateOverTime` plus its bursts; each particle gets a
// lifetime, speed, size, rotation and colour from the ranges, moves with gravity, and takes its
// colour and size over life from the gradient and curve. Particles live in a fixed pool of
// `maxParticles`: nothing is allocated while it runs.
//
// Play starts (a playing system goes on), Stop stops emitting and lets the particles die,
// Clear removes the particles. isPlaying is true from Play until emission has ended and the
// last particle has died. With playOnAwake the system restarts whenever it is enabled, and
// disabling it clears it. Play, Stop and Clear reach child systems unless told otherwise.
//
// Randomness comes from the system's own generator, never the game's shared one, so effects
// cannot change seeded game results.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

// A value picked evenly between min and max per particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over 0..1 of a particle's life, straight lines between them; none means white.
struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
    static ColorGradient FadeOut(Color c = Color::White()) { return {{{0.0f, c}, {1.0f, c.WithAlpha(0.0f)}}}; }
};

// Value keys over 0..1 of a particle's life; none means 1.
struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
    static Curve Linear(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }
};

struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;  // between cycles
};

class ParticleSystem : public Component {
public:
    enum class Shape { Point, Circle, Cone };
    enum class Space { Local, World };

    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float rotation = 0.0f;  // degrees, counter-clockwise
        float angularVelocity = 0.0f;
        float size = 0.0f;  // world units at the start
        Color color;        // start colour
        float lifetime = 1.0f;
        float age = 0.0f;
    };

    // ---- main ----
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{2.0f};
    MinMax startSize{0.2f};
    MinMax startRotation{0.0f};  // degrees
    MinMax angularVelocity{0.0f};
    Color startColorMin = Color::White();
    Color startColorMax = Color::White();
    Vec2 gravity{0.0f, 0.0f};  // world units per second squared
    Space simulationSpace = Space::Local;
    int maxParticles = 200;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;  // 0: a seed of its own per system

    // ---- emission ----
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // ---- shape: where particles start and which way they go ----
    Shape shape = Shape::Cone;
    float shapeRadius = 0.0f;    // circle radius, or half the width of the cone's base
    float coneAngle = 25.0f;     // degrees either side of the cone's axis
    float shapeRotation = 0.0f;  // degrees; 0 points the cone up, turned with the transform

    // ---- over life ----
    ColorGradient colorOverLifetime;
    Curve sizeOverLifetime;

    // ---- drawing ----
    void SetSprite(std::string_view name);
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
    const Sprite& sprite() const { return sprite_; }
    int sortingOrder = 0;
    void SetSortingLayer(std::string_view name);
    int sortingLayer() const { return sortingLayer_; }
    void SetStartColor(Color c) { startColorMin = startColorMax = c; }

    ParticleSystem();

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return count_; }
    // Playing, or with particles left, here or in a child system.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return time_; }
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<size_t>(count_)}; }
    // Moves the system on by `seconds` (Update does this with the frame time).
    void Simulate(float seconds);

    void Draw(Renderer& renderer, const Camera& camera);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Random01();
    float Pick(const MinMax& range) { return range.min + (range.max - range.min) * Random01(); }
    void EnsurePool();
    void Spawn();
    void RunEmission(float seconds);
    std::vector<ParticleSystem*> Targets(bool withChildren);

    Sprite sprite_;
    int sortingLayer_ = 0;
    int drawer_ = 0;
    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;      // into the current cycle
    float delayLeft_ = 0.0f;
    float previous_ = -1.0f;  // cycle time at the last emission step, for bursts
    float rateCarry_ = 0.0f;
    uint32_t rng_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
