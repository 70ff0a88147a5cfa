/*
 * Moves the fight's camera by easing it towards whatever transform SmoothFollow's target points
 * to. A TemporaryCameraTarget takes the view over by putting its own transform there and sliding
 * its x, and the follower eases after it until SetCameraBackToCharacter points the target at the
 * hero again. That pointer is the only link between the two, and the follower is looked up in the
 * scene at each handover.
 */
#include "game/battle/FightCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController2D.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"

namespace game {

void SmoothFollow::Awake() {
    if (target) _playerController = target->gameObject().GetComponent<engine::CharacterController2D>();
}

engine::Vec3 SmoothFollow::Goal() const {
    if (!target) return transform().position();
    // The offset is subtracted: a target at x = 10 with an offset of -3.5 gives a goal of 13.5.
    const engine::Vec3 goal = target->position() - cameraOffset;
    // The camera keeps its own depth, whatever the target's z is.
    return {goal.x, goal.y, transform().position().z};
}

void SmoothFollow::Follow(float deltaTime) {
    if (!target) return;
    // The velocity carries over from call to call; clearing it between calls would break the
    // easing.
    transform().SetPosition(
        engine::SmoothDamp(transform().position(), Goal(), _smoothDampVelocity, smoothDampTime, deltaTime));
}

void SmoothFollow::LateUpdate() {
    if (!useFixedUpdate) Follow(engine::Time::deltaTime());
}

void SmoothFollow::FixedUpdate() {
    if (useFixedUpdate) Follow(engine::Time::fixedDeltaTime());
}

void TemporaryCameraTarget::Update() {
    if (!activate) return;
    engine::Vec3 p = transform().position();
    // Steps per frame, not per second: it stops within one step of the goal.
    if (xPositionToMoveTo < p.x - movePerUpdate) {
        p.x -= movePerUpdate;
    } else if (xPositionToMoveTo > p.x + movePerUpdate) {
        p.x += movePerUpdate;
    } else {
        return;
    }
    transform().SetPosition(p);
}

void TemporaryCameraTarget::InstaMove(float pos) {
    const engine::Vec3 p = transform().position();
    transform().SetPosition({pos, p.y, 0.0f});
    // The goal moves along, or the next Update would slide back towards the old one.
    xPositionToMoveTo = pos;
}

void TemporaryCameraTarget::SlowlyMove(float pos, bool positionOnCharacterFirst, float speed) {
    xPositionToMoveTo = pos;
    if (positionOnCharacterFirst) movePerUpdate = speed;
}

void TemporaryCameraTarget::ActivateCameraOnThis() {
    activate = true;
    if (auto* follow = engine::FindFirstObjectOfType<SmoothFollow>()) follow->target = &transform();
}

void TemporaryCameraTarget::ActivateCameraOnThis(float instaMove) {
    // Placed before the handover, so the follower does not set off for the old position.
    InstaMove(instaMove);
    ActivateCameraOnThis();
}

void TemporaryCameraTarget::SetCameraBackToCharacter() {
    auto* follow = engine::FindFirstObjectOfType<SmoothFollow>();
    Being* hero = battlefx::Hero();
    if (follow && hero) follow->target = &hero->transform();
}

}  // namespace game
