#pragma once
// An orthographic 2D camera. Its transform's position is the centre of the view; the view is
// 2 * orthographicSize world units high and as wide as the 16:9 logical screen. Screen points
// are logical pixels (1280 x 720), origin top left, y down, like the renderer and the mouse.
// The camera does not rotate.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Critically damped smoothing toward a target (the classic "smooth damp"): `velocity` carries
// the state between calls; reaches the target in roughly `smoothTime` seconds without overshoot.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float aspect() const;
    // Logical pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // z of the answer is 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // What the camera sees, in world units (x, y is the bottom left corner).
    Rect ViewRect() const;

    // Follows `target` after each frame's updates: the camera goes to the target's position
    // plus `offset` (its own z kept), at once or smoothed over about `smoothTime` seconds of
    // scaled time. A destroyed target stops the following.
    void Follow(GameObject* target, Vec3 offset = {}, float smoothTime = 0.0f);
    void StopFollowing();
    GameObject* followTarget() const { return target_.Get(); }
    Vec3 followOffset;
    float followSmoothTime = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<GameObject> target_;
    Vec3 velocity_;
};

}  // namespace engine
