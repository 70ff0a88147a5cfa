#pragma once
// An endless gentle up-and-down of a UI element (markers, hints), started with the scene.
#include "engine/core/Component.h"

namespace game {

class SimpleMovementUI : public engine::Component {
public:
    float yMovement = 0.0f;
    // Seconds per leg.
    float speed = 1.0f;

    void Start() override { DoMovement(); }
    void DoMovement();
    // Stops every animation of this object's transform where it stands.
    void KillMovement();
};

}  // namespace game
