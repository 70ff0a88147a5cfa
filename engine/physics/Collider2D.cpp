/*
 * Keeps colliders registered with PhysicsWorld while they are enabled and works out their world
 * shapes from the transform on demand, so nothing needs refreshing after a move. The body lookup
 * is cached against a counter that physics raises when bodies come or go.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Leaves without exit callbacks, but must still unregister because physics keeps raw pointers.
Collider2D::~Collider2D() {
    PhysicsWorld::RemoveCollider(this, false);
}

void Collider2D::OnEnable() {
    bodyEpoch_ = 0;  // the hierarchy may have changed while it was off
    PhysicsWorld::AddCollider(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::RemoveCollider(this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const uint32_t epoch = PhysicsWorld::BodyEpoch();
    // A null answer is cached as well, so a collider without a body does not walk the parents each
    // time.
    if (bodyEpoch_ != epoch) {
        bodyEpoch_ = epoch;
        body_ = gameObject().GetComponentInParent<Rigidbody2D>();
    }
    return body_.Get();
}

bool Collider2D::IsSimulated() const {
    if (registryIndex_ < 0) return false;
    Rigidbody2D* body = attachedRigidbody();
    return !body || body->simulated();
}

Vec2 Collider2D::WorldCenter() const {
    return transform().TransformPoint(Vec3(offset_)).XY();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (shape_ == Shape::Circle) {
        const auto& circle = static_cast<const CircleCollider2D&>(*this);
        Vec2 d = point - WorldCenter();
        float r = circle.WorldRadius();
        // Strict, so a point exactly on the rim is outside.
        return d.x * d.x + d.y * d.y < r * r;
    }
    return bounds().Contains(point);
}

Rect BoxCollider2D::bounds() const {
    Vec3 scale = transform().lossyScale();
    // Mirrored objects have negative scale; the width must not.
    float w = std::fabs(size_.x * scale.x), h = std::fabs(size_.y * scale.y);
    Vec2 c = WorldCenter();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

float CircleCollider2D::WorldRadius() const {
    Vec3 scale = transform().lossyScale();
    return std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Rect CircleCollider2D::bounds() const {
    float r = WorldRadius();
    Vec2 c = WorldCenter();
    return {c.x - r, c.y - r, 2.0f * r, 2.0f * r};
}

}  // namespace engine
