#pragma once
// 2D physics settings and queries.
//
// Triggers: on every fixed step, a pair of colliders where at least one is a trigger and whose
// layers collide (see IgnoreLayerCollision) gets OnTriggerEnter2D on every component of both
// objects (disabled components too, so a handler can switch itself on) when they start to
// overlap, and OnTriggerExit2D when they stop. A collider that is disabled, deactivated or
// destroyed ends its pairs at once: the other side hears the exit while both are still alive,
// the side being destroyed hears nothing. (Inside a trigger callback the exit waits until the
// object being told has heard the whole round.) Colliders on the same object or on the same body
// never meet.
//
// Layer masks are bit sets of layer numbers (bit n = layer n).
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // distance over the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Everything but the "Ignore Raycast" layer (2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // A mask of named layers; unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);

    // The collision matrix: every layer meets every layer until told otherwise. Tests' reset
    // restores that; the game sets its matrix when it builds its scenes.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers `layer` meets.
    static uint32_t GetLayerCollisionMask(int layer);

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    // Queries see every simulated collider, triggers included, whose layer is in the mask.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     uint32_t layerMask = kDefaultRaycastLayers);
    // The first collider in creation order that overlaps the box, or null.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size,
                                                  uint32_t layerMask = kDefaultRaycastLayers);
    // Colliders overlapping `collider` now whose layers it meets (or, in the second form, whose
    // layer is in the mask); never its own object's or body's. Lets a trigger's owner re-check
    // what stands inside it without waiting for a new enter.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider);
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, uint32_t layerMask);
    // The nearest collider along the ray; a ray starting inside a collider hits it at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = kDefaultRaycastLayers);

    // One physics step: bodies move, then trigger pairs are updated and their callbacks run.
    // The frame loop does this on every fixed step once any collider or body exists.
    static void Simulate(float stepSeconds);
};

}  // namespace engine
