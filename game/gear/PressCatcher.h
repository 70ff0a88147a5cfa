#pragma once
// A pressable area that is no widget of the focus ring: a dimmed screen behind a panel, whose
// press closes the panel. It takes the pointer's click wherever its graphic is hit.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class PressCatcher : public engine::Component, public engine::IPointerClickHandler {
public:
    std::function<void()> onPress;
    void OnPointerClick(engine::PointerEventData&) override {
        if (onPress) onPress();
    }
};

}  // namespace game
