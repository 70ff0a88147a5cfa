/*
 * Flies a pickup to the hero and runs its callback on arrival. StartMoving stores speeds and
 * callback and schedules InvokedMoving, which picks a side and turns on the movement in Update.
 * Each path ends in Arrive, also when there is no hero.
 */
#include "game/levels/MoveCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"

namespace game {

// Invoke finds the method by this string, so it has to match the one in StartMoving.
MoveCoin::MoveCoin() { RegisterMethod("InvokedMoving", [this] { InvokedMoving(); }); }

void MoveCoin::Awake() {
    if (player == nullptr) player = GetComponent<engine::FeedbackPlayer>();
}

bool MoveCoin::IsInFlight() const { return gameObject().activeSelf(); }

void MoveCoin::StartMoving(float xspeed, float yspeed, std::function<void()> onDone, bool /*isCoin*/) {
    xSpeed = xspeed;
    ySpeed = yspeed;
    OnDone = std::move(onDone);
    Invoke("InvokedMoving", kPauseBeforeFlight);
}

void MoveCoin::InvokedMoving() {
    Being* hero = battlefx::Hero();
    if (hero == nullptr) {
        // No hero to fly to: what the pickup carries is paid at once rather than lost.
        Arrive();
        return;
    }
    const float heroX = hero->transform().position().x;
    // The side is chosen once. At equal x the pickup counts as moving right and passes him on its
    // next step forward.
    isMovingLeft = transform().position().x > heroX;
    isMovingRight = !isMovingLeft;
    isOn = true;
}

void MoveCoin::Update() {
    if (!isOn) return;
    Being* hero = battlefx::Hero();
    if (hero == nullptr) {
        Arrive();
        return;
    }
    const engine::Vec3 heroAt = hero->transform().position();
    const float step = static_cast<float>(engine::Time::deltaTime());
    const float angle = transform().rotation() * engine::mathf::kDeg2Rad;
    const engine::Vec3 right{std::cos(angle), std::sin(angle), 0.0f};
    const engine::Vec3 up{-std::sin(angle), std::cos(angle), 0.0f};

    if (isMovingRight) {
        transform().Translate(right * (step * xSpeed));
        // Passing the hero's current x ends the flight; height plays no part.
        if (transform().position().x > heroAt.x) isMovingRight = false;
    } else if (isMovingLeft) {
        transform().Translate(right * (-step * xSpeed));
        if (transform().position().x < heroAt.x) isMovingLeft = false;
    }
    transform().Translate(up * (step * ySpeed));
    if (transform().position().y > heroAt.y + kRiseAboveHero) ySpeed = 0.05f;
    // Added per frame and not scaled by time: from 3, ten frames give 5.
    xSpeed += 0.2f;
    if (!isMovingRight && !isMovingLeft) Arrive();
}

void MoveCoin::Arrive() {
    isOn = false;
    isMovingLeft = isMovingRight = false;
    // Taken first: the callback may hand this pickup out again.
    std::function<void()> done = std::move(OnDone);
    OnDone = nullptr;
    // Deactivated before the callback runs, so a pickup reused by it is not switched off again.
    gameObject().SetActive(false);
    if (done) done();
}

}  // namespace game
