#pragma once
// The world scene's HUD: the gold and ruby counters with a short "+n" after a gain, the name of
// the area on screen, the hub buttons (each unlocked by the hero's progress) that open the hub's
// views, the smoke wall with the number of bosses still alive, the floating world-gold advert
// offer on its timer, the new-lore notice, the free-offer marker, the beta thank-you panel, the
// full-screen splash cover shown while the game reconnects after a long pause, and the PvP entry
// with its one-time tutorial arrow. The HUD's root is the keyboard's screen of the map: its
// widgets and those of the map take the focus ring while no view is open.
#include <array>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/Singleton.h"
#include "platform/common/Subscription.h"
#include "game/views/ViewType.h"
#include "game/world/TreasureLevel.h"
#include "game/world/UIVisability.h"

namespace game {

class AdButton;
class InstructionArrow;

// A hub button: unlocked or not by the HUD, it slides to `hidePosition` while the map travels
// (unless that is the zero vector) and back afterwards; a locked one stays off.
class HUDButton : public UIVisability {
public:
    static constexpr float kHideSeconds = 0.225f;
    static constexpr float kShowSeconds = 0.1f;

    bool IsUnlocked = false;
    engine::Vec3 startPosition;
    engine::Vec3 hidePosition;
    float HideSpeed = kHideSeconds;
    float ShowSpeed = kShowSeconds;

    void Awake() override;
    // Decides in the area the scene starts on.
    void Start() override;
    void ShowIfShouldBeVisible(WorldID worldId) override;
    void HideWhileMoving() override;

protected:
    bool Slides() const;
};

// The way back to the first area: shown on every other area, whatever its unlock flag.
class HomeButton : public HUDButton {
public:
    void ShowIfShouldBeVisible(WorldID worldId) override;
};

// The counters in the top left corner with their "+" buttons to the shop.
class CurrencyUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> moreGoldButton;
    engine::Ref<engine::GameObject> moreRubyButton;
    engine::Ref<engine::Label> goldLabel;
    engine::Ref<engine::Label> rubyLabel;
    bool allowPlusButtons = true;

    void OnEnable() override;
    // Rewritten after every completed purchase while this display lives.
    void Start() override;
    void SetLabels();
    void CheckIfStoreShouldShow();

private:
    platform::Subscription purchases_;
};

// Plays the click for every press of the button on its object.
class ButtonClickSound : public engine::Component {
public:
    void Awake() override;
    void OnClick();
};

class HUDBuildingMenu : public engine::Component {};
class BetaFeedback : public engine::Component {};

class WorldHUD : public SceneSingleton<WorldHUD> {
public:
    // Set up with the scene; each may be missing.
    engine::Ref<HUDButton> inventoryButton;
    engine::Ref<HUDButton> theondrelButton;
    engine::Ref<HUDButton> shopButton;
    engine::Ref<HUDButton> achivmentButton;
    engine::Ref<HUDButton> contractsButton;
    engine::Ref<HUDButton> currencyButton;
    engine::Ref<HUDButton> pvpButton;
    engine::Ref<HUDButton> hardModeButton;
    engine::Ref<HUDButton> ChestButton;
    engine::Ref<HUDButton> SettingsButton;
    engine::Ref<HUDButton> Menu;
    engine::Ref<CurrencyUI> currencyTopLeft;
    engine::Ref<engine::Label> goldLabel;
    engine::Ref<engine::Label> rubyLabel;
    // Name of the area on screen; showing and hiding act on its plate (the label's parent).
    engine::Ref<engine::Label> regionLabel;
    engine::Ref<engine::Label> goldJustCollectedLabel;
    engine::Ref<engine::Label> rubyJustCollectedLabel;
    engine::Ref<engine::Label> bossesAlive;
    engine::Ref<engine::GameObject> smokeWall;
    engine::Ref<engine::GameObject> tempSplash;
    engine::Ref<game::AdButton> AdButton;
    engine::Ref<TreasureLevel> TreasureButton;
    // The season-chest panel's dimmer, up while the reveal plays.
    engine::Ref<engine::GameObject> pvpChestUI;
    engine::Ref<engine::Label> pvpChestDebugText;
    engine::Ref<engine::GameObject> FreeObject;
    engine::Ref<WorldToUIPlacement> AdPositionsWorld;
    engine::Ref<InstructionArrow> arrow;
    std::array<engine::Ref<engine::Image>, 5> menu;  // menu_1 .. menu_5
    engine::Ref<engine::Image> NewLore;
    engine::Ref<engine::Label> NewLoreText;
    engine::Ref<engine::GameObject> BetaThankYou;
    engine::Ref<engine::Button> betaClaimButton;
    // The world-space canvas of the advert offer (a root of the map's keyboard screen).
    engine::Ref<engine::GameObject> adCanvas;

    static constexpr float kNoticeFadeDelaySeconds = 2.0f;
    static constexpr float kNoticeFadeSeconds = 1.0f;
    static constexpr float kNoticeClearSeconds = 3.0f;
    static constexpr float kNewLoreFadeSeconds = 1.0f;
    static constexpr float kNewLoreShowSeconds = 3.0f;
    static constexpr float kNewLoreVolume = 0.2f;
    static constexpr float kAdShowSeconds = 30.0f;
    static constexpr int kAdAfterTapExtraSeconds = 2;
    static constexpr int kPvPArrowDistance = 173;

    WorldHUD();
    // The HUD's set-up in its fixed order: the treasure sign, the travel registrations, the
    // counters, the unlocks, the lore notice and the advert off, the menu, the smoke wall, the
    // free-offer marker and the PvP arrow.
    void Awake() override;
    // The first advert try.
    void Start() override;

    // The whole HUD on a screen canvas of the scene. With a map canvas, the treasure sign and the
    // advert offer are made on the map.
    static WorldHUD* Create();
    static WorldHUD* Create(engine::GameObject* treasureCanvas);

    void ShowRegionLabel();
    void HideRegionLabel();
    void SetRegionLabel(const std::string& text);
    void ShowBetaThankYou();
    void HideBetaThankYou();
    void ShowTempSplash();
    void HideTempSplash();
    // Whether the season-chest panel is up (the map's locations take no taps under it).
    bool IsSeasonChestShowing() const;
    void DebugText(const std::string& text);

    // The profile's gold and rubies as currency text.
    void SetGoldLabel();
    void SetRubyLabel();
    // "+n" at full opacity, faded out over a second after two, emptied three seconds after it
    // appeared. A new notice takes over the label with its own full time; 0 shows nothing.
    void AddGoldJustCollected(int value);
    void AddRubiesJustCollected(int value);
    void SetFreeIAPButton();
    void ShowNewLore();
    void SetBottomRightMenu();
    void SetSmokeWall();
    void TryShowPvPTutorial();
    // The number of unlocked buttons of the bottom-right menu (1 to 5).
    int MenuCount() const;

    // The advert offer of the world's gold.
    engine::Vec3 GetPositionForAdButton() const;
    void InvokeDisplayOfAdButton();
    void InvokeShowAdButton(int secondsUntilTry);
    void PressAdsButton();

    // Press handlers of the hub buttons.
    void ShowInventory();
    void ShowTheOndrel();
    void ShowShop();
    void ShowChests();
    void ShowBrewery();
    void ShowBlackMarket();
    void ShowIAPStore();
    void ShowSettings();
    void ShowAchivevements();
    void ShowContracts();
    void PressPvPButton();

    // Opens the scene's view of the type; a type this scene has no view for is logged once.
    static void OpenHubView(ViewType type);

private:
    void ShowAdButton();
    void HideAdButton();
    void FadeOutNewLore();
};

}  // namespace game
