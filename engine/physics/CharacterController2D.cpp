/*
 * Sweeps the figure's box through PhysicsWorld one axis at a time, writes the clipped move to the
 * transform, and keeps the landing flag and velocity for callers to read until the next move.
 */
#include "engine/physics/CharacterController2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void CharacterController2D::Move(Vec3 displacement) {
    GameObject& self = gameObject();
    Transform& t = transform();
    const Vec3 start = t.position();
    Collider2D* shape = GetComponent<Collider2D>();
    Rect box = shape && shape->isActiveAndEnabled() ? shape->bounds() : Rect(start.x, start.y, 0.0f, 0.0f);
    const Rigidbody2D* body = self.GetComponentInParent<Rigidbody2D>();
    const int layer = self.layer();

    auto x = PhysicsWorld::SweepAxis(box, 0, displacement.x, self, body, layer, skinWidth_);
    box.x += x.moved;
    auto y = PhysicsWorld::SweepAxis(box, 1, displacement.y, self, body, layer, skinWidth_);
    // Needs a downward displacement on every move: a level or upward one clears the flag even when
    // the figure stands on something.
    grounded_ = displacement.y < 0.0f && y.blocked;

    const Vec3 moved{x.moved, y.moved, displacement.z};
    t.SetPosition(start + moved);
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? moved / dt : Vec3{};
}

}  // namespace engine
