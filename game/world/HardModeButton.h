#pragma once
// The press of the world HUD's hard-mode button: a confirmation, then the profile's hard mode
// switched and the world built again for it (the profile darkens, saves and reloads the world).
// The mist on the button marks hard mode as open but not on. A switch runs once: a press while a
// switch or a scene change is under way does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class HardModeButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> mistEffect;

    void Start() override;
    void OnPress();

    // The text of the question before entering hard mode.
    static std::string EnterHardModeText();
    bool IsSwitchPending() const { return switchPending_; }

private:
    bool switchPending_ = false;
};

}  // namespace game
