#pragma once
// Keeps interface clear of a phone's screen notch. A desktop window has none, so it does nothing.
#include "engine/core/Component.h"

namespace game {

class NotchHandler : public engine::Component {
public:
    float moveX = 0.0f;

    void Start() override { HandleNotch(); }
    void HandleNotch() {}
};

}  // namespace game
