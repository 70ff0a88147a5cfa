#pragma once
// The fight's camera: it follows the hero smoothly, and can be handed to a temporary target that
// slides along the road (the level's closing stop, the PvP intro and results).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class CharacterController2D;
class Transform;
}  // namespace engine

namespace game {

class SmoothFollow : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    // Where the camera is headed: the target's position less the offset.
    engine::Vec3 Goal() const;

    engine::Transform* target = nullptr;
    float smoothDampTime = 0.2f;
    engine::Vec3 cameraOffset;
    bool useFixedUpdate = false;
    engine::CharacterController2D* _playerController = nullptr;
    engine::Vec3 _smoothDampVelocity;
    float startingXOffset = 0.0f;

private:
    void Follow(float deltaTime);
};

class TemporaryCameraTarget : public engine::Component {
public:
    static constexpr float kDefaultStep = 0.125f;

    void Update() override;
    void InstaMove(float pos);
    // A new goal; with `positionOnCharacterFirst` the step per frame becomes `speed`.
    void SlowlyMove(float pos, bool positionOnCharacterFirst, float speed);
    void ActivateCameraOnThis();
    void ActivateCameraOnThis(float instaMove);
    // The camera follows the hero again.
    void SetCameraBackToCharacter();

    float xPositionToMoveTo = 0.0f;
    bool activate = false;
    float movePerUpdate = kDefaultStep;
};

}  // namespace game
