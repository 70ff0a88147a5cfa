#pragma once
// The world scene's HUD. Only what the map and other scenes' code reach is here so far: the
// currency counters with their "+n" notices, the name of the area on screen, the beta thank-you
// panel, the daily treasure sign, and the full-screen splash cover shown while the game
// reconnects after a long pause. The HUD's root is the keyboard's screen of the map: its widgets
// and those of the map take the focus ring while no view is open.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/common/Singleton.h"
#include "game/world/TreasureLevel.h"

namespace game {

class WorldHUD : public SceneSingleton<WorldHUD> {
public:
    // Set up with the scene; each may be missing.
    engine::Ref<engine::GameObject> tempSplash;
    engine::Ref<engine::Label> goldLabel;
    engine::Ref<engine::Label> rubyLabel;
    engine::Ref<engine::Label> goldJustCollectedLabel;
    engine::Ref<engine::Label> rubyJustCollectedLabel;
    // Name of the area on screen; showing and hiding act on its plate (the label's parent).
    engine::Ref<engine::Label> regionLabel;
    engine::Ref<engine::GameObject> BetaThankYou;
    engine::Ref<engine::Button> betaClaimButton;
    engine::Ref<TreasureLevel> TreasureButton;
    // The season-chest panel's dimmer, up while the reveal plays.
    engine::Ref<engine::GameObject> pvpChestUI;

    static constexpr float kNoticeFadeDelaySeconds = 2.0f;
    static constexpr float kNoticeFadeSeconds = 1.0f;
    static constexpr float kNoticeClearSeconds = 3.0f;

    WorldHUD();
    // The counters show the profile; the notices start empty.
    void Start() override;

    // The HUD's pieces (counters top left, notices under them, the region plate top centre, the
    // beta panel, the splash cover) on a screen canvas of the scene. With a map canvas, the
    // treasure sign is made on it.
    static WorldHUD* Create();
    static WorldHUD* Create(engine::GameObject* treasureCanvas);

    void ShowRegionLabel();
    void HideRegionLabel();
    void ShowBetaThankYou();
    void HideBetaThankYou();
    // Whether the season-chest panel is up (the map's locations take no taps under it).
    bool IsSeasonChestShowing() const;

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
