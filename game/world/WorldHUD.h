#pragma once
// The world scene's HUD. Only what other scenes' code reaches is here so far: the currency
// counters with their "+n" notices, and the full-screen splash cover shown while the game
// reconnects after a long pause.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/common/Singleton.h"

namespace game {

class WorldHUD : public SceneSingleton<WorldHUD> {
public:
    // Set up with the scene; each may be missing.
    engine::Ref<engine::GameObject> tempSplash;
    engine::Ref<engine::Label> goldLabel;
    engine::Ref<engine::Label> rubyLabel;
    engine::Ref<engine::Label> goldJustCollectedLabel;
    engine::Ref<engine::Label> rubyJustCollectedLabel;

    static constexpr float kNoticeFadeDelaySeconds = 2.0f;
    static constexpr float kNoticeFadeSeconds = 1.0f;
    static constexpr float kNoticeClearSeconds = 3.0f;

    WorldHUD();
    // The counters show the profile; the notices start empty.
    void Start() override;

    // The HUD's pieces (counters top left, notices under them, the splash cover) on a screen
    // canvas of the scene.
    static WorldHUD* Create();

    void ShowTempSplash() {
        if (auto* splash = tempSplash.Get()) splash->SetActive(true);
    }
    void HideTempSplash() {
        if (auto* splash = tempSplash.Get()) splash->SetActive(false);
    }

    // The profile's gold and rubies as currency text.
    void SetGoldLabel();
    void SetRubyLabel();
    // "+n" at full opacity, faded out over a second after two; emptied three seconds after it
    // appeared. A new notice replaces the text; 0 shows nothing.
    void AddGoldJustCollected(int value);
    void AddRubiesJustCollected(int value);
};

}  // namespace game
