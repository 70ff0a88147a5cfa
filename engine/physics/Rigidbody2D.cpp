/*
 * Registers the body with PhysicsWorld while it is enabled, and stores type, velocity and move
 * target without touching the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    PhysicsWorld::RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::AddBody(this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) velocity_ = {};
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
}

Vec2 Rigidbody2D::position() const {
    return transform().position().XY();
}

// Only records the target; a second call before the step replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

}  // namespace engine
