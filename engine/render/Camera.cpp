/*
 * Maps world positions to logical pixels and back for an orthographic view, and moves the camera
 * after a target. Enabled cameras put themselves in one shared list, from which main() picks.
 * Follow stores the target and clears the velocity; LateUpdate then eases the transform towards
 * it, with velocity_ carrying the motion from one call to the next.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::vector<Camera*>& Enabled() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

// Steps a critically damped spring, with decay approximating exp(-x). Going from 0 to 10 at rest,
// with smoothTime 0.2 and deltaTime 0.02, omega is 10 and decay about 0.819, so the result is
// about 0.17 and velocity about 16.4. The caller must keep velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the speed by shortening the gap: at maxSpeed 5 and smoothTime 0.2, a gap of 10 counts
    // as 1.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Each axis on its own; the speed limit then applies per axis.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

// A tagged camera wins over untagged ones; otherwise the one enabled earliest does, and null means
// none is enabled.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return Renderer::kLogicalWidth / Renderer::kLogicalHeight; }

float Camera::PixelsPerUnit() const {
    // orthographicSize is half the view's height; the lower bound avoids a division by zero.
    return Renderer::kLogicalHeight / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    // Screen y grows downwards, so the world's y offset is subtracted.
    return {Renderer::kLogicalWidth * 0.5f + (world.x - c.x) * ppu, Renderer::kLogicalHeight * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - Renderer::kLogicalWidth * 0.5f) / ppu, c.y - (screen.y - Renderer::kLogicalHeight * 0.5f) / ppu,
            0.0f};
}

Rect Camera::ViewRect() const {
    Vec3 c = transform().position();
    float h = 2.0f * orthographicSize, w = h * aspect();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Camera::Follow(GameObject* target, Vec3 offset, float smoothTime) {
    target_ = target;
    followOffset = offset;
    followSmoothTime = smoothTime;
    velocity_ = {};
}

void Camera::StopFollowing() {
    target_ = nullptr;
    velocity_ = {};
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::LateUpdate() {
    GameObject* target = target_.Get();
    if (!target) return;
    Vec3 here = transform().position();
    Vec3 goal = target->transform().position() + followOffset;
    // Keeps the camera's own depth: neither the target's z nor the offset's has any effect.
    goal.z = here.z;
    if (followSmoothTime <= 0.0f) {
        transform().SetPosition(goal);
        return;
    }
    transform().SetPosition(SmoothDamp(here, goal, velocity_, followSmoothTime, Time::deltaTime()));
}

}  // namespace engine
