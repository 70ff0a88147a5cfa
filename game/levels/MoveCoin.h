#pragma once
// The flight of one pickup (a gold coin, a ruby or a rage orb) to the hero: after a short pause
// it flies sideways toward him with a speed that grows every frame and rises until it is above
// his head, then arrives, runs what it carries and puts itself away. It moves along its own
// axes, so a tilted ruby flies along its tilt; mirroring changes nothing.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class FeedbackPlayer;
}

namespace game {

class MoveCoin : public engine::Component {
public:
    static constexpr float kPauseBeforeFlight = 0.1f;
    static constexpr float kRiseAboveHero = 1.5f;

    // The bounce when the pickup lands; optional.
    engine::FeedbackPlayer* player = nullptr;
    bool isMovingRight = false;
    bool isMovingLeft = false;
    bool isOn = false;
    // The first coin of a spill pays the whole spill when it arrives.
    bool isFirstCoin = false;
    float xSpeed = 12.0f;
    float ySpeed = 3.0f;
    std::function<void()> OnDone;

    MoveCoin();
    void Awake() override;
    void Update() override;

    // The flight starts 0.1 s later (the delayed call "InvokedMoving"). `isCoin` changes nothing.
    void StartMoving(float xspeed, float yspeed, std::function<void()> onDone, bool isCoin);
    void InvokedMoving();
    // Handed out and not yet arrived.
    bool IsInFlight() const;

private:
    void Arrive();
};

}  // namespace game
