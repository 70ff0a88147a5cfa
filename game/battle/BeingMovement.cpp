/*
 * Turns a direction into one frame of motion. Move mirrors the figure, eases its horizontal speed
 * towards a target, adds gravity and hands the step to the controller, whose resulting velocity
 * starts the next frame's. A second component delays its crouch by a random wait of up to one
 * second.
 */
#include "game/battle/BeingMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController2D.h"
#include "game/battle/BeingAnimationController.h"
#include "game/common/RandomHelper.h"

namespace game {

void BeingMovement::Awake() {
    if (!_controller) _controller = GetComponent<engine::CharacterController2D>();
}

void BeingMovement::Move(Direction direction) {
    currentDirection = direction;
    engine::Transform& t = transform();
    engine::Vec3 scale = t.localScale();
    if (direction == Direction::Left) {
        normalizedHorizontalSpeed = -kNormalizedSpeed;
        if (scale.x > 0.0f) t.SetLocalScale({-scale.x, scale.y, scale.z});
    } else if (direction == Direction::Right) {
        normalizedHorizontalSpeed = kNormalizedSpeed;
        if (scale.x < 0.0f) t.SetLocalScale({-scale.x, scale.y, scale.z});
    } else {
        normalizedHorizontalSpeed = 0.0f;
    }

    const float dt = engine::Time::deltaTime();
    const bool grounded = _controller && _controller->isGrounded();
    const float damping = grounded ? groundDamping : inAirDamping;
    // Closes a share of the gap to the wanted speed: grounded with dt 0.02 the share is 20 * 0.02
    // = 0.4. The clamp stops a long frame (dt above 0.05) from overshooting the target.
    _velocity.x += (normalizedHorizontalSpeed * speed - _velocity.x) * std::clamp(damping * dt, 0.0f, 1.0f);
    _velocity.y += gravity * dt;
    if (_controller) {
        _controller->Move(_velocity * dt);
        _velocity = _controller->velocity();
    } else {
        // Without a body the figure walks on a flat road.
        t.Translate({_velocity.x * dt, 0.0f, 0.0f});
        _velocity.y = 0.0f;
    }
}

NonActionCharacter::NonActionCharacter() {
    // Invoke finds the method by this string, so the spelling must match the one in Start.
    RegisterMethod("PlayCrouncAnimation", [this] {
        if (bac) bac->PlayCrouchAnimation();
    });
}

void NonActionCharacter::Awake() {
    bac = GetComponent<BeingAnimationController>();
}

void NonActionCharacter::Start() {
    Invoke("PlayCrouncAnimation", RandomHelper::RangeRandomFloat(0.0f, 1.0f));
}

}  // namespace game
