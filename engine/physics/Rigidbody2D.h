#pragma once
// A body that moves its object on fixed steps and gathers the colliders on it and its children.
// Static bodies never move; kinematic ones move only by their velocity or MovePosition; dynamic
// ones also fall with gravity and stop against solid colliders.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    // World units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }

    // A body that is not simulated neither moves nor lets its colliders meet anything.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // The object's world position.
    Vec2 position() const;
    // Places the body at `position` on the next fixed step (instead of moving by its velocity).
    void MovePosition(Vec2 position);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_;
    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    int registryIndex_ = -1;
};

}  // namespace engine
