#pragma once
// Inside the physics module: the registry of colliders and bodies, the trigger contacts and the
// sweeps that bodies and character controllers move by. Game code uses Physics2D instead.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsWorld {
public:
    static void AddCollider(Collider2D* collider);
    // Ends the collider's trigger pairs; `notify` sends the exits (not from a destructor).
    static void RemoveCollider(Collider2D* collider, bool notify);
    static void AddBody(Rigidbody2D* body);
    static void RemoveBody(Rigidbody2D* body);
    // Rises whenever a body appears or goes, so colliders redo their body lookup.
    static uint32_t BodyEpoch();
    static void TouchBodies();

    // Enabled colliders, in no particular order.
    static const std::vector<Collider2D*>& Colliders();
    static bool LayersMeet(int layerA, int layerB);

    static void Step(float stepSeconds);

    struct SweepResult {
        float moved = 0.0f;
        bool blocked = false;
    };
    // How far a box may move by `delta` along one axis (0 = x, 1 = y) before it meets a solid
    // collider of a layer that `layer` meets. Colliders of `self`, its children and `body` are
    // ignored; round obstacles count as their bounding squares.
    static SweepResult SweepAxis(const Rect& mover, int axis, float delta, const GameObject& self,
                                 const Rigidbody2D* body, int layer, float skin);

    static void MoveBodies(float stepSeconds);
    // Tests' reset: forgets every collider, body and pair, restores the matrix and gravity.
    static void Reset();
};

}  // namespace engine
