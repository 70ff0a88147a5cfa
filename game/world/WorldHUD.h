#pragma once
// The world scene's HUD. Only what other scenes' code reaches is here so far: the full-screen
// splash cover shown while the game reconnects after a long pause.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Singleton.h"

namespace game {

class WorldHUD : public SceneSingleton<WorldHUD> {
public:
    engine::Ref<engine::GameObject> tempSplash;

    void ShowTempSplash() {
        if (auto* splash = tempSplash.Get()) splash->SetActive(true);
    }
    void HideTempSplash() {
        if (auto* splash = tempSplash.Get()) splash->SetActive(false);
    }
};

}  // namespace game
