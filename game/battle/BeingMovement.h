#pragma once
// Moves a walking figure (the hero, PvP ghosts) left or right with damped acceleration and
// gravity through the engine's 2D character controller.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {
class CharacterController2D;
}

namespace game {

#define ASHROAD_DIRECTION_LIST(X) X(None, 0) X(Right) X(Left)
ASHROAD_ENUM(Direction, int, ASHROAD_DIRECTION_LIST)
#undef ASHROAD_DIRECTION_LIST

class BeingMovement : public engine::Component {
public:
    static constexpr float kNormalizedSpeed = 1.3f;

    void Awake() override;

    // One frame of movement in the direction (None slows to a stand; gravity always pulls).
    void Move(Direction direction);
    void SetRunSpeed(float s) { speed = s; }

    engine::CharacterController2D* _controller = nullptr;
    float gravity = -25.0f;
    float groundDamping = 20.0f;
    float inAirDamping = 5.0f;
    float jumpHeight = 3.0f;
    float speed = 0.0f;
    float normalizedHorizontalSpeed = 0.0f;
    engine::Vec3 _velocity;
    Direction currentDirection = Direction::None;
};

// A decorative figure that crouches shortly after its scene starts.
class NonActionCharacter : public engine::Component {
public:
    NonActionCharacter();
    void Awake() override;
    void Start() override;

    class BeingAnimationController* bac = nullptr;
};

}  // namespace game
