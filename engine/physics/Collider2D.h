#pragma once
// Shapes that take part in 2D physics: trigger areas and solid obstacles. Colliders are
// axis-aligned: they follow their object's position and scale, not its rotation (nothing in the
// battle rotates a collider; arrows turn round by flipping their scale).
//
// A collider counts while it is enabled on an object active in the hierarchy (and its body, if
// it has one, is simulated). Trigger enter and exit are found on fixed steps; see Physics2D.h.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    ~Collider2D() override;

    Shape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Centre of the shape relative to the object, in the object's local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // The body this collider moves with: a Rigidbody2D on its object or the nearest parent.
    Rigidbody2D* attachedRigidbody() const;
    // Whether it takes part in physics right now.
    bool IsSimulated() const;

    // World-space centre (the offset follows the object's position, rotation and scale).
    Vec2 WorldCenter() const;
    // World-space axis-aligned bounds.
    virtual Rect bounds() const = 0;
    bool OverlapPoint(Vec2 point) const;

    // Colliders register themselves with physics; subclasses cannot take these hooks over.
    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider2D(Shape shape) : shape_(shape) {}

private:
    friend class PhysicsWorld;

    Shape shape_;
    bool isTrigger_ = false;
    Vec2 offset_;
    int registryIndex_ = -1;
    // The body lookup walks the parents; it is redone when bodies come or go.
    mutable Ref<Rigidbody2D> body_;
    mutable uint32_t bodyEpoch_ = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}

    // Local size; the world size follows the object's scale.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    Rect bounds() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}

    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    // The radius scaled by the larger of the object's x and y scale.
    float WorldRadius() const;

    Rect bounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
