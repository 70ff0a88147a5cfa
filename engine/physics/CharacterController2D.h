#pragma once
// Moves a walking figure by a displacement against solid ground and obstacles.
//
// The figure's shape is the first collider on its object (a point when it has none). Solid
// (non-trigger) colliders on layers the object's layer meets stop it; the figure's own colliders,
// its children's and its body's are ignored. The move is made along x, then along y, so a figure
// pushing diagonally into a wall or the ground slides along it. Round obstacles count as their
// bounding squares: the road is flat and its obstacles are boxes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CharacterController2D : public Component {
public:
    // Moves now by `displacement` in world units; z is applied as it is.
    void Move(Vec3 displacement);

    // The last move was stopped by something below.
    bool isGrounded() const { return grounded_; }
    // The displacement the last move actually made, divided by that frame's delta time.
    Vec3 velocity() const { return velocity_; }

    // The gap kept from obstacles so resting on the ground does not count as touching it sideways.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width < 0.0f ? 0.0f : width; }

private:
    bool grounded_ = false;
    Vec3 velocity_;
    float skinWidth_ = 0.002f;
};

}  // namespace engine
