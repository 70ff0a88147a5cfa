/*
 * Builds the world map's screen overlay in code and runs its buttons, counters, notices and advert
 * offer. Create makes and links the objects inside a construction scope, so that Awake finds the
 * links in place; Awake then registers the parts that hide during travel, unlocks buttons by the
 * party's progress and lays out the menu from those flags. Start sets off a chain of delayed
 * calls, scheduled by name, that shows and hides the advert offer in turn. Presses come back
 * through references that are checked at each call, and the hub views open through one shared
 * method.
 */
#include "game/world/WorldHUD.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RandomHelper.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/SceneHandOver.h"
#include "game/common/StartupFlags.h"
#include "game/common/TextExtensions.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/views/AdButton.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/InstructionArrow.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/GameInitializer.h"
#include "game/world/HardModeButton.h"
#include "game/world/HubLinks.h"
#include "game/world/HudSprites.h"
#include "game/world/LocationManager.h"
#include "game/world/RedDot.h"
#include "game/world/WorldData.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

// The splash hides the map while the game reconnects: the scenes' own dark background.
constexpr engine::Color kSplashColor{0.09f, 0.08f, 0.1f, 1.0f};
// A hide position shorter than this counts as unset, and its button stays in place during travel.
constexpr float kZeroVectorTolerance = 1e-5f;
constexpr engine::Vec2 kHubButtonSize{88.0f, 88.0f};
constexpr engine::Vec2 kMenuButtonSize{92.0f, 92.0f};
// How far the side buttons slide out of the screen while the map travels.
constexpr float kSlideAway = 220.0f;
// On the 1280-unit-wide screen the menu's right edge lies at 330 + 300 = 630, ten units inside the
// screen's edge at 640.
constexpr engine::Vec2 kMenuAt{330.0f, -292.0f};
constexpr float kMenuRightEdge = 300.0f;  // of the menu's own rectangle, from its centre

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// Clears a "+n" notice; scheduled three seconds after it appeared.
void Clear(engine::Label* label) {
    if (label) label->SetText("");
}

// A fade still running from an earlier notice would go on pulling the alpha down, so it is stopped
// before the label is made opaque again. The fade only hides the text; the delayed reset call is
// what empties it.
void ShowNotice(engine::Label* label, int value) {
    engine::Tween::KillAll(*label);
    label->SetAlpha(1.0f);
    ExtensionMethods::SetTranslatedText(*label, "+" + std::to_string(value));
    engine::Tween::Fade(*label, 0.0f, WorldHUD::kNoticeFadeSeconds).SetDelay(WorldHUD::kNoticeFadeDelaySeconds);
}

// A dark plate without the panels' separate shadow, so hiding it hides all of it.
engine::Image& Plate(engine::GameObject& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at) {
    engine::Image* plate = UiStyle::Icon(parent, name, UiStyle::kPanelSprite, size, at);
    plate->SetPreserveAspect(false);
    // Presses pass through the plate to whatever lies under it, such as the clear face of the
    // advert offer.
    plate->SetRaycastTarget(false);
    return *plate;
}

// A button that was never made or is already gone counts as locked, so callers need no null check
// of their own.
bool IsUnlocked(const engine::Ref<HUDButton>& button) {
    const HUDButton* b = button.Get();
    return b && b->IsUnlocked;
}

void SetUnlocked(const engine::Ref<HUDButton>& button, bool unlocked) {
    if (HUDButton* b = button.Get()) b->IsUnlocked = unlocked;
}

bool Finished(int id) { return Party::Instance().GetHeroCharacter().HasFinishedMission(static_cast<LocationID>(id)); }

// A hub button: a tinted round-cornered button with its drawn icon and a short caption under it.
template <class T = HUDButton>
T* MakeHubButton(engine::GameObject& parent, const std::string& name, std::string_view icon,
                 std::string_view caption, engine::Vec2 at, engine::Vec2 hideOffset, engine::Vec2 size,
                 std::function<void(WorldHUD&)> press, WorldHUD& hud) {
    // The button is placed at its shown position here and is not unlocked: IsUnlocked is set
    // later, mostly by WorldHUD::Awake. The press callback gets the HUD as its argument, so
    // callers need not capture it.
    engine::Button* button = UiStyle::IconButton(parent, name, icon, size, at, UiStyle::ButtonKind::Neutral);
    button->gameObject().AddComponent<ButtonClickSound>();
    if (!caption.empty()) {
        // The caption is centred 12 units below the button's lower edge: for a button 88 high that
        // is 44 + 12 = 56 units below its centre.
        engine::Label* text = UiStyle::Body(button->gameObject(), "Caption", caption, {size.x + 40.0f, 26.0f},
                                            {0.0f, -size.y / 2.0f - 12.0f});
        text->SetFontSize(UiStyle::kSmallSize - 4.0f);
        text->SetAutoSizing(false);
        text->SetRaycastTarget(false);
    }
    T* hubButton = button->gameObject().AddComponent<T>();
    // The hide position is absolute, not an offset. A button at x = 590 with an offset of 220
    // hides at 810, well past the screen's edge at 640. With a zero offset the field stays unset
    // and the button does not slide by itself.
    if (hideOffset.x != 0.0f || hideOffset.y != 0.0f)
        hubButton->hidePosition = {at.x + hideOffset.x, at.y + hideOffset.y, 0.0f};
    // The listener keeps a checked reference, so a press that arrives after the HUD is gone does
    // nothing.
    engine::Ref<WorldHUD> ref(&hud);
    button->onClick.AddListener([ref, press = std::move(press)] {
        if (WorldHUD* h = ref.Get()) press(*h);
    });
    return hubButton;
}

// The world-space advert offer of the world's gold: a coin purse over the map.
game::AdButton* MakeAdvertOffer(engine::GameObject& canvas, WorldHUD& hud) {
    auto* offer = canvas.AddComponent<game::AdButton>();
    engine::RectTransform* face = UiStyle::Rect(canvas, "Offer", {170.0f, 170.0f});
    // The transparent image gives the button a face that catches presses; the icons and the plate
    // on it let them through.
    face->gameObject().AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    auto* press = face->gameObject().AddComponent<engine::Button>();
    engine::GameObject& bob = UiStyle::Rect(face->gameObject(), "Bob", {170.0f, 170.0f})->gameObject();
    UiStyle::Icon(bob, "Coins", "Icon/coin", {110.0f, 110.0f}, {0.0f, 14.0f})->SetRaycastTarget(false);
    UiStyle::Icon(bob, "Advert", "Icon/arrowright", {44.0f, 44.0f}, {52.0f, 52.0f})->SetRaycastTarget(false);
    engine::Image* plate = &Plate(bob, "Plate", {150.0f, 44.0f}, {0.0f, -60.0f});
    engine::Label* amount = UiStyle::Body(plate->gameObject(), "Amount", "", {140.0f, 40.0f});
    amount->SetColor(UiStyle::kTitleColor);
    offer->rewardLabel = amount;
    offer->alternativeTweenTarget = &bob;
    // Reward and position are handed over as functions because both can change after the build:
    // the position depends on the current area, the day and the number of adverts seen.
    offer->goldReward = [] { return AdsManager::Instance().GetGoldRewardForAd(AdPlacement::WorldGold); };
    engine::Ref<WorldHUD> ref(&hud);
    offer->positionForAdButton = [ref] {
        const WorldHUD* h = ref.Get();
        return h ? h->GetPositionForAdButton() : engine::Vec3{};
    };
    offer->pressAdsButton = [ref] {
        if (WorldHUD* h = ref.Get()) h->PressAdsButton();
    };
    engine::Ref<game::AdButton> offerRef(offer);
    press->onClick.AddListener([offerRef] {
        if (game::AdButton* o = offerRef.Get()) o->OnTap();
    });
    return offer;
}

// The advert offer in the map's registry of objects that hide while it travels.
class AdButtonVisability : public UIVisability {
public:
    engine::Ref<game::AdButton> button;
    // Adapts the offer to the interface WorldMovement works with; the offer itself takes the world
    // as a plain number, hence the cast.
    void ShowIfShouldBeVisible(WorldID worldId) override {
        if (game::AdButton* b = button.Get()) b->ShowIfShouldBeVisible(static_cast<int>(worldId));
    }
    void HideWhileMoving() override {
        if (game::AdButton* b = button.Get()) b->HideWhileMoving();
    }
};


}  // namespace

// ---- HUDButton ----

void HUDButton::Awake() {
    // This is the place ShowIfShouldBeVisible slides back to after a travel, so it has to be read
    // before anything moves the button.
    startPosition = transform().localPosition();
    // A rectangle keeps its place as its anchored position until the next layout pass.
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->anchoredPosition();
        startPosition = {at.x, at.y, startPosition.z};
    }
    // Despite their names both fields hold seconds: they are passed to the tweens as durations, so
    // a larger value makes a slower slide.
    HideSpeed = kHideSeconds;
    ShowSpeed = kShowSeconds;
}

// Applies the unlock flags that WorldHUD::Awake has set, so a locked button disappears as soon as
// the scene starts.
void HUDButton::Start() { ShowIfShouldBeVisible(SceneHandOver::CurrentWorld); }

// The length of the absolute hide position serves as the switch. A button therefore cannot be told
// to hide exactly at its parent's origin; that value means it does not slide.
bool HUDButton::Slides() const { return hidePosition.Length() > kZeroVectorTolerance; }

void HUDButton::HideWhileMoving() {
    if (!Slides()) return;
    // A slide back in may still be running when the next travel begins; left alive, it would pull
    // the button the other way.
    engine::Tween::KillAll(transform());
    engine::Tween::LocalMove(transform(), hidePosition, HideSpeed);
}

// The area does not matter for an ordinary button, only its unlock flag. A locked button is
// switched off at once rather than slid out, and one without a hide position is merely switched
// on.
void HUDButton::ShowIfShouldBeVisible(WorldID) {
    if (!IsUnlocked) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (!Slides()) return;
    engine::Tween::KillAll(transform());
    engine::Tween::LocalMove(transform(), startPosition, ShowSpeed);
}

// Goes by the area alone and does not ask IsUnlocked. In World1 the button is switched off where
// it stands; on the next show it slides from there to its start position.
void HomeButton::ShowIfShouldBeVisible(WorldID worldId) {
    const bool show = worldId != WorldID::World1;
    gameObject().SetActive(show);
    if (!show || !Slides()) return;
    engine::Tween::KillAll(transform());
    engine::Tween::LocalMove(transform(), startPosition, ShowSpeed);
}

// ---- CurrencyUI ----

void CurrencyUI::OnEnable() { CheckIfStoreShouldShow(); }

// The purchase listener refreshes the amounts after a purchase without the HUD taking part. It
// holds a checked reference, so a call after this display is gone has no effect.
void CurrencyUI::Start() {
    engine::Ref<CurrencyUI> self(this);
    purchases_ = IAPManager::Instance().AddListener([self] {
        if (CurrencyUI* display = self.Get()) display->SetLabels();
    });
}

// Create gives the same two labels to this display and to the HUD, so WorldHUD::SetGoldLabel and
// SetRubyLabel write to the same text. A change to the format here has to be made there as well.
void CurrencyUI::SetLabels() {
    const Party& party = Party::Instance();
    if (engine::Label* label = goldLabel.Get())
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(party.GetGold()));
    if (engine::Label* label = rubyLabel.Get())
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(party.GetRubys()));
}

void CurrencyUI::CheckIfStoreShouldShow() {
    // The remote flag overrides both other conditions: with it set, the plus buttons show even
    // where allowPlusButtons is off or the store is still locked.
    const bool show = (allowPlusButtons && GameBalancer::IsStoreButtonUnlocked()) ||
                      RemoteConfigValues::Instance().AllowStorePlusButtonsFromStart;
    if (engine::GameObject* plus = moreGoldButton.Get()) plus->SetActive(show);
    if (engine::GameObject* plus = moreRubyButton.Get()) plus->SetActive(show);
}

// ---- ButtonClickSound ----

void ButtonClickSound::Awake() {
    // Needs a button on the same object, added before this component wakes; without one the
    // component stays silent.
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<ButtonClickSound> self(this);
    button->onClick.AddListener([self] {
        if (ButtonClickSound* sound = self.Get()) sound->OnClick();
    });
}

void ButtonClickSound::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClick();
}

// ---- WorldHUD: building ----

WorldHUD* WorldHUD::Create() { return Create(nullptr); }

// With a null treasureCanvas only the overlay is built. The treasure sign, the advert offer and
// its canvas then stay unset, and the methods further down check for that before using them.
WorldHUD* WorldHUD::Create(engine::GameObject* treasureCanvas) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    // The icons below are looked up by name, so the HUD's own pictures must be registered before
    // the first of them is made.
    HudSprites::Register();
    // The dots of the scene register with it as they wake.
    if (!RedDotManager::Instance()) engine::GameObject::Create("RedDotManager")->AddComponent<RedDotManager>();
    engine::Canvas* canvas = engine::Canvas::Create("WorldHUD", engine::RenderMode::ScreenSpaceOverlay, 50);
    engine::GameObject& root = canvas->gameObject();
    auto* hud = root.AddComponent<WorldHUD>();

    // The counters in the top left corner, each a coin or gem before its amount and its "+".
    engine::GameObject& currency = UiStyle::Rect(root, "CurrencyTopLeft", {320.0f, 140.0f}, {-470.0f, 278.0f})->gameObject();
    auto* display = currency.AddComponent<CurrencyUI>();
    // Builds one counter row and returns its amount and notice labels. The plus button's object
    // comes out through plusOut, because CurrencyUI shows and hides it separately from the row.
    const auto counter = [&currency, hud](const char* name, const char* icon, float y, engine::GameObject*& plusOut) {
        engine::RectTransform* rect = UiStyle::Rect(currency, name, {300.0f, 64.0f}, {0.0f, y});
        UiStyle::Icon(rect->gameObject(), "Icon", icon, {52.0f, 52.0f}, {-120.0f, 0.0f});
        engine::Label* amount = UiStyle::Body(rect->gameObject(), "Amount", "0", {170.0f, 56.0f}, {15.0f, 0.0f});
        amount->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
        engine::Button* plus = UiStyle::IconButton(rect->gameObject(), "MoreButton", "Icon/plus", {44.0f, 44.0f},
                                                   {128.0f, 0.0f}, UiStyle::ButtonKind::Accept);
        plus->gameObject().AddComponent<ButtonClickSound>();
        engine::Ref<WorldHUD> ref(hud);
        // Both plus buttons open the same store, whichever currency they stand beside.
        plus->onClick.AddListener([ref] {
            if (WorldHUD* h = ref.Get()) h->ShowIAPStore();
        });
        plusOut = &plus->gameObject();
        engine::Label* notice = UiStyle::Body(rect->gameObject(), "JustCollected", "", {160.0f, 44.0f}, {235.0f, 0.0f});
        notice->SetColor(UiStyle::kTitleColor);
        return std::pair{amount, notice};
    };
    engine::GameObject* moreGold = nullptr;
    engine::GameObject* moreRuby = nullptr;
    const auto [gold, goldNotice] = counter("Gold", "Icon/coin", 34.0f, moreGold);
    const auto [ruby, rubyNotice] = counter("Ruby", "Icon/ruby", -34.0f, moreRuby);
    hud->goldLabel = gold;
    hud->goldJustCollectedLabel = goldNotice;
    hud->rubyLabel = ruby;
    hud->rubyJustCollectedLabel = rubyNotice;
    display->goldLabel = gold;
    display->rubyLabel = ruby;
    display->moreGoldButton = moreGold;
    display->moreRubyButton = moreRuby;
    hud->currencyTopLeft = display;

    // The name of the area on screen, on a plate at the top.
    engine::GameObject& plate = Plate(root, "RegionPlate", {380.0f, 50.0f}, {0.0f, 322.0f}).gameObject();
    engine::Label* region = UiStyle::Title(plate, "RegionLabel", "", {0.0f, 0.0f}, {360.0f, 46.0f});
    region->SetFontSize(32.0f);
    hud->regionLabel = region;

    // The side buttons: settings and the offer shop top right, hard mode below them, the gallery
    // and the way home on the left, the league at the bottom (where its tutorial bubble fits
    // above it). They slide out of the screen while the map travels.
    const engine::Vec2 right{kSlideAway, 0.0f}, left{-kSlideAway, 0.0f}, down{0.0f, -kSlideAway};
    hud->SettingsButton = MakeHubButton(root, "SettingsButton", "Icon/gear", "", {590.0f, 312.0f}, right, {76.0f, 76.0f},
                                        [](WorldHUD& h) { h.ShowSettings(); }, *hud);
    HUDButton* currencyButton = MakeHubButton(root, "CurrencyButton", "Icon/gem", Tr("WorldHud.Offers"), {494.0f, 312.0f},
                                              right, {76.0f, 76.0f}, [](WorldHUD& h) { h.ShowIAPStore(); }, *hud);
    hud->currencyButton = currencyButton;
    // As a child of the offer button the marker slides and hides with it; SetFreeIAPButton alone
    // decides whether it is switched on.
    engine::Image* free = &Plate(currencyButton->gameObject(), "FreeMarker", {62.0f, 28.0f}, {-30.0f, 26.0f});
    free->SetColor(UiStyle::kAcceptColor);
    engine::Label* freeText = UiStyle::Body(free->gameObject(), "Text", Tr("WorldHud.Free"), {60.0f, 26.0f});
    freeText->SetFontSize(18.0f);
    freeText->SetAutoSizing(false);
    hud->FreeObject = &free->gameObject();

    // The press handler is empty on purpose of the layout: the HardModeButton component added
    // below puts its own listener on the same button.
    HUDButton* hardMode = MakeHubButton(root, "HardModeButton", "Icon/skull", Tr("WorldHud.HardMode"), {590.0f, 188.0f},
                                        right, kHubButtonSize, [](WorldHUD&) {}, *hud);
    engine::Image* mist = UiStyle::Icon(hardMode->gameObject(), "Mist", "Hud/Mist", {128.0f, 64.0f}, {0.0f, -20.0f});
    mist->SetRaycastTarget(false);
    mist->gameObject().SetActive(false);  // until the button decides, as the scene starts
    auto* hardModeLogic = hardMode->gameObject().AddComponent<HardModeButton>();
    hardModeLogic->mistEffect = &mist->gameObject();
    {
        engine::Ref<HardModeButton> logic(hardModeLogic);
        hardMode->gameObject().GetComponent<engine::Button>()->onClick.AddListener([logic] {
            if (HardModeButton* l = logic.Get()) l->OnPress();
        });
    }
    RedDot::Create(hardMode->gameObject(), RedDotType::HardModeHUD, kHubButtonSize);
    hud->hardModeButton = hardMode;

    HUDButton* pvp = MakeHubButton(root, "PvPButton", "Icon/trophy", Tr("WorldHud.PvP"), {-40.0f, -292.0f}, down,
                                   kHubButtonSize, [](WorldHUD& h) { h.PressPvPButton(); }, *hud);
    hud->pvpButton = pvp;

    HUDButton* gallery = MakeHubButton(root, "TheOndrelButton", "Icon/crown", Tr("WorldHud.Gallery"), {-590.0f, 130.0f},
                                       left, kHubButtonSize, [](WorldHUD& h) { h.ShowTheOndrel(); }, *hud);
    RedDot::Create(gallery->gameObject(), RedDotType::LoreHud, kHubButtonSize);
    hud->theondrelButton = gallery;

    HomeButton* home = MakeHubButton<HomeButton>(
        root, "HomeButton", "Icon/arrowleft", Tr("WorldHud.Home"), {-590.0f, 4.0f}, left, kHubButtonSize,
        [](WorldHUD&) {
            WorldMovement* movement = WorldMovement::Instance();
            // A press does nothing without a movement object or when the current area is already
            // World1, which avoids a travel from an area to itself.
            if (movement && SceneHandOver::CurrentWorld != WorldID::World1)
                movement->MoveToWorldLocation(WorldID::World1, SceneHandOver::CurrentWorld, true);
        },
        *hud);
    home->IsUnlocked = true;

    // The bottom-right menu: its panel in five sizes, the five buttons right-aligned on it.
    engine::RectTransform* menuRect = UiStyle::Rect(root, "Menu", {2.0f * kMenuRightEdge, HudSprites::kMenuHeight}, kMenuAt);
    // The menu's rectangle is itself a HUDButton, though nothing on it is pressed directly: that
    // makes the panel and its buttons slide out as one piece.
    auto* menu = menuRect->gameObject().AddComponent<HUDButton>();
    menu->hidePosition = {kMenuAt.x + down.x, kMenuAt.y + down.y, 0.0f};
    menu->IsUnlocked = true;
    // One panel is built for each possible number of unlocked buttons, and all start hidden;
    // SetBottomRightMenu switches on the one that fits. Each centre lies half its own width left
    // of the shared right edge, so the panels grow to the left only.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Button_Panel_Container_" + std::to_string(i + 1);
        const float width = HudSprites::kMenuSlot * static_cast<float>(i + 1) + HudSprites::kMenuPadding;
        engine::Image* panel = UiStyle::Icon(menuRect->gameObject(), "menu_" + std::to_string(i + 1), name,
                                             {width, HudSprites::kMenuHeight}, {kMenuRightEdge - width / 2.0f, 0.0f});
        panel->SetPreserveAspect(false);
        panel->gameObject().SetActive(false);
        hud->menu[static_cast<size_t>(i)] = panel;
    }
    engine::GameObject& menuObject = menuRect->gameObject();
    // These buttons get no place and no hide offset: SetBottomRightMenu places them once the
    // unlock flags are known, and they travel with the menu that holds them.
    const auto menuButton = [&](const char* name, const char* icon, const char* captionKey, auto press) {
        return MakeHubButton(menuObject, name, icon, Tr(captionKey), {}, {}, kMenuButtonSize, press, *hud);
    };
    HUDButton* inventory = menuButton("InventoryButton", "Icon/sword", "WorldHud.Inventory", [](WorldHUD& h) { h.ShowInventory(); });
    RedDot::Create(inventory->gameObject(), RedDotType::InventoryBlackMarketHUD, kMenuButtonSize);
    RedDot::Create(inventory->gameObject(), RedDotType::Cards, kMenuButtonSize);
    HUDButton* shop = menuButton("ShopButton", "Icon/coin", "WorldHud.Shop", [](WorldHUD& h) { h.ShowShop(); });
    HUDButton* achievements =
        menuButton("AchievementButton", "Icon/star", "WorldHud.Achievements", [](WorldHUD& h) { h.ShowAchivevements(); });
    RedDot::Create(achievements->gameObject(), RedDotType::AchivementsHUD, kMenuButtonSize);
    HUDButton* contracts = menuButton("ContractsButton", "Icon/scroll", "WorldHud.Contracts", [](WorldHUD& h) { h.ShowContracts(); });
    RedDot::Create(contracts->gameObject(), RedDotType::ContractsHUD, kMenuButtonSize);
    HUDButton* chests = menuButton("ChestButton", "Icon/chest", "WorldHud.Chests", [](WorldHUD& h) { h.ShowChests(); });
    RedDot::Create(chests->gameObject(), RedDotType::ChestHUD, kMenuButtonSize);
    hud->inventoryButton = inventory;
    hud->shopButton = shop;
    hud->achivmentButton = achievements;
    hud->contractsButton = contracts;
    hud->ChestButton = chests;
    hud->Menu = menu;

    // The smoke wall at the bottom left: how many area bosses still stand.
    engine::Image* smoke = UiStyle::Icon(root, "SmokeWall", "Hud/Smoke", {340.0f, 96.0f}, {-455.0f, -300.0f});
    smoke->SetPreserveAspect(false);
    // The wall is only a display; without this it would swallow taps meant for the map behind it.
    smoke->SetRaycastTarget(false);
    UiStyle::Icon(smoke->gameObject(), "Skull", "Icon/skull", {46.0f, 46.0f}, {-130.0f, 0.0f})->SetRaycastTarget(false);
    engine::Label* alive = UiStyle::Body(smoke->gameObject(), "BossesAlive", "", {250.0f, 60.0f}, {30.0f, 0.0f});
    alive->SetRaycastTarget(false);
    hud->bossesAlive = alive;
    hud->smokeWall = &smoke->gameObject();

    // The new-lore notice under the area's name.
    engine::Image* lore = &Plate(root, "NewLore", {440.0f, 64.0f}, {0.0f, 250.0f});
    engine::Label* loreText = UiStyle::Body(lore->gameObject(), "Text", Tr("WorldHud.NewLore"), {420.0f, 56.0f});
    loreText->SetColor(UiStyle::kTitleColor);
    loreText->SetRaycastTarget(false);
    hud->NewLore = lore;
    hud->NewLoreText = loreText;

    // The PvP tutorial arrow, without a backdrop: the map stays usable around it.
    hud->arrow = InstructionArrow::Create(*canvas, false);

    // The beta thank-you gift, hidden until the start routine offers it.
    engine::RectTransform* beta = UiStyle::Fill(root, "BetaThankYou");
    // Its own screen for the keyboard while it shows; only the claim closes it.
    beta->gameObject().AddComponent<engine::FocusScope>();
    UiStyle::Backdrop(beta->gameObject());
    engine::GameObject& betaPanel = UiStyle::Panel(beta->gameObject(), "Panel", {680.0f, 380.0f})->gameObject();
    UiStyle::Title(betaPanel, "Title", Tr("WorldHud.BetaTitle"), {0.0f, 130.0f});
    UiStyle::Body(betaPanel, "Text", Tr("WorldHud.BetaThankYou"), {600.0f, 160.0f}, {0.0f, 20.0f});
    engine::Button* claim = UiStyle::TextButton(betaPanel, "ClaimButton", Tr("WorldHud.Claim"), {300.0f, 84.0f},
                                                {0.0f, -125.0f}, UiStyle::ButtonKind::Accept);
    // The press only asks GameInitializer to give the rewards; closing the panel is left to
    // HideBetaThankYou.
    claim->onClick.AddListener([] {
        if (GameInitializer* initializer = GameInitializer::Instance()) initializer->GiveRewards();
    });
    hud->betaClaimButton = claim;
    hud->BetaThankYou = &beta->gameObject();
    beta->gameObject().SetActive(false);

    if (treasureCanvas) {
        auto* sign = treasureCanvas->AddComponent<TreasureLevel>();
        engine::RectTransform* signRect = UiStyle::Rect(*treasureCanvas, "TreasureButton", {150.0f, 150.0f});
        // A clear face takes the press; the parchment on it bobs.
        signRect->gameObject().AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
        auto* press = signRect->gameObject().AddComponent<engine::Button>();
        engine::Image* sheet = UiStyle::Icon(signRect->gameObject(), "Parchment", "World/Parchment", {150.0f, 150.0f});
        sign->parchment = &sheet->gameObject();
        engine::Ref<TreasureLevel> ref(sign);
        press->onClick.AddListener([ref] {
            if (TreasureLevel* s = ref.Get()) s->OnPress();
        });
        const WorldData& data = WorldData::Get();
        const auto placement = [&data](engine::GameObject& object, const std::vector<WorldSpots>& lists) {
            auto* spots = object.AddComponent<WorldToUIPlacement>();
            // Every area of the first world gets a list, in enum order, and an empty one where the
            // data names no spots. Skipping such an area would shift all later lists by one place.
            for (WorldID area : engine::EnumValues<WorldID>()) {
                if (!ExtensionMethods::IsInFirstWorld(area)) continue;
                std::vector<engine::Vec3> list;
                for (engine::Vec3 spot : data.WorldSpotsOf(lists, area)) list.push_back(spot);
                spots->Worldplacement.push_back(std::move(list));
            }
            return spots;
        };
        sign->Placement = placement(*treasureCanvas, data.treasureSpots);
        hud->TreasureButton = sign;

        // The advert offer lives on the map beside the sign, on a canvas of its own.
        engine::Canvas* adCanvas = engine::Canvas::Create("WorldGoldAdvert", engine::RenderMode::WorldSpace, 6);
        // Lets the canvas be laid out in the same units as the areas: its 170 units become 170 /
        // 72, about 2.4 world units.
        const float scale = 1.0f / WorldData::kPixelsPerUnit;
        adCanvas->transform().SetLocalScale({scale, scale, 1.0f});
        engine::RectTransform::Require(adCanvas->gameObject()).SetSizeDelta({170.0f, 170.0f});
        hud->AdButton = MakeAdvertOffer(adCanvas->gameObject(), *hud);
        hud->AdPositionsWorld = placement(adCanvas->gameObject(), data.advertSpots);
        // Awake looks on this canvas for a UIVisability to register; this adapter is the one it
        // finds.
        adCanvas->gameObject().AddComponent<AdButtonVisability>()->button = hud->AdButton.Get();
        hud->adCanvas = &adCanvas->gameObject();
    }

    engine::RectTransform* splash = UiStyle::Fill(root, "Splash");
    splash->gameObject().AddComponent<engine::Image>()->SetColor(kSplashColor);
    splash->gameObject().SetActive(false);
    hud->tempSplash = &splash->gameObject();
    return hud;
}

WorldHUD::WorldHUD() {
    // Invoke and CancelInvoke find these methods by their text, so each name must match the
    // strings used further down. Registering in the constructor has them ready before Awake or
    // Start can schedule one.
    RegisterMethod("ResetGoldCollected", [this] { Clear(goldJustCollectedLabel.Get()); });
    RegisterMethod("ResetRubyCollected", [this] { Clear(rubyJustCollectedLabel.Get()); });
    RegisterMethod("ShowAdButton", [this] { ShowAdButton(); });
    RegisterMethod("HideAdButton", [this] { HideAdButton(); });
    RegisterMethod("FadeOutNewLore", [this] { FadeOutNewLore(); });
}

// ---- WorldHUD: set-up ----

void WorldHUD::Awake() {
    // The sign is initialised here, before it joins the objects that WorldMovement hides and
    // shows.
    if (TreasureLevel* sign = TreasureButton.Get()) sign->Init();

    if (WorldMovement* movement = WorldMovement::Instance()) {
        // The null check matters for the sign and other parts that exist only when Create was
        // given a treasure canvas.
        const auto add = [movement](UIVisability* member) {
            if (member) movement->RegisterObjectToHideWhileMoving(*member);
        };
        add(theondrelButton.Get());
        add(currencyButton.Get());
        if (engine::GameObject* ad = adCanvas.Get()) add(ad->GetComponent<UIVisability>());
        add(TreasureButton.Get());
        add(pvpButton.Get());
        // The season chest's dimmer (pvpChestUI) shows only with its reveal: travel leaves it be.
        add(hardModeButton.Get());
        add(SettingsButton.Get());
        add(Menu.Get());
        // The way home decides again after every travel too.
        for (HomeButton* home : gameObject().GetComponentsInChildren<HomeButton>(true)) add(home);
    }

    SetGoldLabel();
    SetRubyLabel();
    Clear(goldJustCollectedLabel.Get());
    Clear(rubyJustCollectedLabel.Get());

    const Party& party = Party::Instance();
    SetUnlocked(inventoryButton, true);
    SetUnlocked(Menu, true);
    SetUnlocked(currencyButton, true);
    SetUnlocked(SettingsButton, true);
    SetUnlocked(theondrelButton, Finished(1001));
    // The shop needs no more than a counted try at Fight_1_1, while the gallery above waits until
    // mission 1001 is finished.
    SetUnlocked(shopButton, party.GetNumberOfTriesLevel(LocationID::Fight_1_1) > 0 || Finished(1001));
    SetUnlocked(contractsButton, GameBalancer::HasFinishedMissionToUnlock(ViewType::Contracts));
    SetUnlocked(achivmentButton, GameBalancer::HasFinishedMissionToUnlock(ViewType::Achievement));
    SetUnlocked(ChestButton, GameBalancer::HasFinishedMissionToUnlock(ViewType::Chest));
    SetUnlocked(hardModeButton, Finished(1025));
    SetUnlocked(pvpButton, PvPGameBalancer::CanDoPvP());

    // Both the notice and the offer start hidden; ShowNewLore and ShowAdButton bring them up when
    // their time comes.
    if (engine::Image* lore = NewLore.Get()) lore->gameObject().SetActive(false);
    if (game::AdButton* ad = AdButton.Get()) ad->Hide();

    // Has to follow the unlock calls above: it counts their flags to choose the panel and to place
    // the buttons.
    SetBottomRightMenu();
    SetSmokeWall();
    SetFreeIAPButton();
    TryShowPvPTutorial();
}

void WorldHUD::Start() { InvokeDisplayOfAdButton(); }

// Gives 0 to 5. The list must name the same buttons as the placing loop in SetBottomRightMenu, or
// the panel's width and the number of buttons on it would no longer agree.
int WorldHUD::MenuCount() const {
    int count = 0;
    for (const auto* button : {&inventoryButton, &shopButton, &achivmentButton, &contractsButton, &ChestButton})
        count += IsUnlocked(*button) ? 1 : 0;
    return count;
}

void WorldHUD::SetBottomRightMenu() {
    const int count = MenuCount();
    for (size_t i = 0; i < menu.size(); ++i)
        if (engine::Image* panel = menu[i].Get()) panel->gameObject().SetActive(false);
    // With nothing unlocked every panel stays hidden. Otherwise the panel for n buttons is at
    // index n - 1.
    if (count >= 1 && count <= 5) {
        if (engine::Image* panel = menu[static_cast<size_t>(count - 1)].Get()) {
            panel->gameObject().SetActive(true);
            const std::string name = "Button_Panel_Container_" + std::to_string(count);
            // If the picture cannot be loaded, the panel keeps the sprite it was built with.
            if (std::optional<engine::Sprite> sprite = HelperMethods::LoadSpriteFromResources(name)) panel->SetSprite(*sprite);
        }
    }
    // The unlocked buttons side by side from the right edge, in the order of the list.
    int slot = count - 1;
    for (const auto* ref : {&inventoryButton, &shopButton, &achivmentButton, &contractsButton, &ChestButton}) {
        HUDButton* button = ref->Get();
        if (!button || !button->IsUnlocked) continue;
        // With three buttons unlocked the slots run 2, 1, 0, so the centres lie 2.5, 1.5 and 0.5
        // slot widths left of the padded right edge. The first button in the list is thus the
        // leftmost, and a locked one uses up no slot and leaves no gap.
        const float x = kMenuRightEdge - HudSprites::kMenuPadding / 2.0f - HudSprites::kMenuSlot * (static_cast<float>(slot) + 0.5f);
        if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 6.0f});
        button->startPosition = button->transform().localPosition();
        --slot;
    }
}

void WorldHUD::SetSmokeWall() {
    const int alive = GameBalancer::GetNumberofBossesAlive();
    engine::Label* label = bossesAlive.Get();
    engine::GameObject* wall = smokeWall.Get();
    // Once no boss is left the whole wall goes, and its text is emptied with it.
    if (alive == 0) {
        if (label) label->SetText("");
        if (wall) wall->SetActive(false);
        return;
    }
    if (label)
        ExtensionMethods::SetTranslatedText(*label, engine::Format(Tr("WorldHud.StillAlive"), alive));
    if (wall) wall->SetActive(true);
}

void WorldHUD::SetFreeIAPButton() {
    // A free offer alone is not enough: while the store button is still locked the marker stays
    // off.
    if (engine::GameObject* marker = FreeObject.Get())
        marker->SetActive(IAPManager::Instance().CanCollectFreeIAP() && GameBalancer::IsStoreButtonUnlocked());
}

void WorldHUD::TryShowPvPTutorial() {
    // Showing the arrow does not mark the tutorial as seen. PressPvPButton stores that choice when
    // the button is pressed with the arrow up, so until then the arrow comes back each time the
    // HUD wakes.
    if (!PvPGameBalancer::CanDoPvP() || Party::Instance().HasChoice(InGameChoices::SeenPvPTutorial)) return;
    InstructionArrow* tutorial = arrow.Get();
    HUDButton* pvp = pvpButton.Get();
    if (!tutorial || !pvp) return;
    tutorial->TryInitArrow(Tr("PvP.Unlocked"), &pvp->transform(), kPvPArrowDistance, [] { return true; }, 0.0f, false,
                           {0.0f, 0.0f}, 36.0f, false, 0.0f, false);
}

// ---- WorldHUD: labels and notices ----

void WorldHUD::ShowRegionLabel() {
    // The label's parent is the region plate, so the dark plate comes and goes together with the
    // text.
    if (engine::Label* label = regionLabel.Get()) label->transform().parentObject()->SetActive(true);
}

void WorldHUD::HideRegionLabel() {
    if (engine::Label* label = regionLabel.Get()) label->transform().parentObject()->SetActive(false);
}

void WorldHUD::SetRegionLabel(const std::string& text) {
    if (engine::Label* label = regionLabel.Get()) label->SetText(text);
}

void WorldHUD::ShowBetaThankYou() {
    if (engine::GameObject* panel = BetaThankYou.Get()) panel->SetActive(true);
}

void WorldHUD::HideBetaThankYou() {
    if (engine::GameObject* panel = BetaThankYou.Get()) panel->SetActive(false);
}

void WorldHUD::ShowTempSplash() {
    if (auto* splash = tempSplash.Get()) splash->SetActive(true);
}

void WorldHUD::HideTempSplash() {
    if (auto* splash = tempSplash.Get()) splash->SetActive(false);
}

bool WorldHUD::IsSeasonChestShowing() const {
    const engine::GameObject* chest = pvpChestUI.Get();
    // Asking for the state in the hierarchy also gives false when the chest itself is switched on
    // but one of its parents is off.
    return chest && chest->activeInHierarchy();
}

void WorldHUD::DebugText(const std::string& text) {
    if (engine::Label* label = pvpChestDebugText.Get()) label->SetText(text);
}

void WorldHUD::SetGoldLabel() {
    if (auto* label = goldLabel.Get())
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(Party::Instance().GetGold()));
}

void WorldHUD::SetRubyLabel() {
    if (auto* label = rubyLabel.Get())
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(Party::Instance().GetRubys()));
}

// A newer notice restarts the clear as well as the fade, so it shows its full three seconds.
void WorldHUD::AddGoldJustCollected(int value) {
    engine::Label* label = goldJustCollectedLabel.Get();
    // An amount of zero leaves an earlier notice and its timer untouched.
    if (value == 0 || !label) return;
    ShowNotice(label, value);
    CancelInvoke("ResetGoldCollected");
    Invoke("ResetGoldCollected", kNoticeClearSeconds);
}

void WorldHUD::AddRubiesJustCollected(int value) {
    engine::Label* label = rubyJustCollectedLabel.Get();
    if (value == 0 || !label) return;
    ShowNotice(label, value);
    // Rubies have a reset name of their own, so a new ruby notice does not prolong or cut short
    // the gold one.
    CancelInvoke("ResetRubyCollected");
    Invoke("ResetRubyCollected", kNoticeClearSeconds);
}

void WorldHUD::ShowNewLore() {
    // A fade-out still pending from an earlier notice would otherwise hide this one too early.
    CancelInvoke("FadeOutNewLore");
    engine::Image* image = NewLore.Get();
    engine::Label* text = NewLoreText.Get();
    if (image) {
        engine::Tween::KillAll(*image);
        // Starts from fully transparent white, which makes a notice that arrives during an older
        // fade begin anew from nothing.
        image->SetColor(engine::Color::White().WithAlpha(0.0f));
        image->gameObject().SetActive(true);
        engine::Tween::Fade(*image, 1.0f, kNewLoreFadeSeconds);
    }
    if (text) {
        engine::Tween::KillAll(*text);
        text->SetAlpha(0.0f);
        text->gameObject().SetActive(true);
        engine::Tween::Fade(*text, 1.0f, kNewLoreFadeSeconds);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::NewLore, kNewLoreVolume);
    // The time runs from this call, so the fade-in is part of the seconds the notice stays up.
    Invoke("FadeOutNewLore", kNewLoreShowSeconds);
}

void WorldHUD::FadeOutNewLore() {
    // Both objects stay active at zero alpha. That does not block the map, because neither the
    // plate nor its text takes presses.
    if (engine::Image* image = NewLore.Get()) engine::Tween::Fade(*image, 0.0f, kNewLoreFadeSeconds);
    if (engine::Label* text = NewLoreText.Get()) engine::Tween::Fade(*text, 0.0f, kNewLoreFadeSeconds);
}

// ---- WorldHUD: the advert offer ----

engine::Vec3 WorldHUD::GetPositionForAdButton() const {
    const WorldToUIPlacement* spots = AdPositionsWorld.Get();
    // Without spots the offer falls back to the world's origin.
    if (!spots) return {};
    const TimeHandler* clock = TimeHandler::Instance();
    const engine::DateTime now = clock ? clock->GetTimeNow(TimeSource::Local) : engine::DateTime::Now();
    // The seed keeps the offer at one spot until the day changes or another advert has been seen:
    // on the 14th after two views it is 16, after the third it is 17. The game's clock is
    // preferred, with the system's time as a fallback.
    const int seed = now.Day() + AdsManager::Instance().GetViewCountAd(AdPlacement::WorldGold);
    return spots->GetPlacementForWorld(SceneHandOver::CurrentWorld, seed);
}

void WorldHUD::InvokeDisplayOfAdButton() {
    // A set level means the player comes back from a run, and then the first try comes sooner: the
    // bounds are 0 and 2 seconds instead of 3 and 10.
    const bool afterRun = SceneHandOver::Level != 0;
    InvokeShowAdButton(afterRun ? RandomHelper::RangeRandom(0, 2) : RandomHelper::RangeRandom(3, 10));
}

void WorldHUD::InvokeShowAdButton(int secondsUntilTry) {
    // Dropping the pending try first keeps at most one scheduled, however many paths lead here.
    CancelInvoke("ShowAdButton");
    Invoke("ShowAdButton", static_cast<float>(secondsUntilTry));
}

void WorldHUD::ShowAdButton() {
    // While no advert may appear, the offer stays hidden and another try is scheduled after a new
    // random wait, so the chain does not break off.
    if (!AdsManager::Instance().CanAdAppear(AdPlacement::WorldGold)) {
        InvokeDisplayOfAdButton();
        return;
    }
    if (game::AdButton* ad = AdButton.Get()) ad->Show(GetPositionForAdButton());
    // An offer nobody taps is taken down by this call, which in turn schedules the next try.
    Invoke("HideAdButton", kAdShowSeconds);
}

void WorldHUD::HideAdButton() {
    if (game::AdButton* ad = AdButton.Get()) ad->Hide();
    // The cool-down only sets when to ask again; ShowAdButton still checks whether an advert may
    // appear.
    InvokeShowAdButton(AdsManager::Instance().GetCoolDownConfigAd(AdPlacement::WorldGold));
}

void WorldHUD::PressAdsButton() {
    AdsManager& ads = AdsManager::Instance();
    ads.ShowAd(AdPlacement::WorldGold);
    // The pending hide must go: run after the tap, it would replace the longer wait set below with
    // the plain cool-down.
    CancelInvoke("HideAdButton");
    if (game::AdButton* ad = AdButton.Get()) ad->Hide();
    // A tapped offer stays away longer than an ignored one, by the extra seconds added to the same
    // cool-down.
    InvokeShowAdButton(ads.GetCoolDownConfigAd(AdPlacement::WorldGold) + kAdAfterTapExtraSeconds);
}

// ---- WorldHUD: the hub's buttons ----

void WorldHUD::OpenHubView(ViewType type) {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    // A view type without a registered view is no error: the press then does nothing but leave a
    // log line.
    if (views && views->GetView(type)) {
        views->OpenView(type, nullptr);
        return;
    }
    // The set lasts as long as the program runs, so repeated presses, even after the HUD is built
    // again, log each view type once.
    static std::set<ViewType> logged;
    if (logged.insert(type).second)
        engine::Log::Info("The " + std::string(engine::EnumName(type)) + " view is not in the game yet");
}

void WorldHUD::ShowInventory() { OpenHubView(ViewType::Inventory); }
void WorldHUD::ShowTheOndrel() { OpenHubView(ViewType::TheOndrelView); }
void WorldHUD::ShowShop() { OpenHubView(ViewType::Shop); }
void WorldHUD::ShowChests() { OpenHubView(ViewType::Chest); }
void WorldHUD::ShowBrewery() { OpenHubView(ViewType::Brewery); }
void WorldHUD::ShowBlackMarket() { OpenHubView(ViewType::BlackMarket); }
void WorldHUD::ShowIAPStore() { OpenHubView(ViewType::IAP); }
void WorldHUD::ShowSettings() { OpenHubView(ViewType::Settings); }

void WorldHUD::ShowAchivevements() {
    // Without a connection the player gets a popup and the view is not opened; the contracts
    // button does the same.
    if (StartupFlags::OfflineMode) {
        DialogBoxHelper::CreateNoInternetPopup();
        return;
    }
    OpenHubView(ViewType::Achievement);
}

void WorldHUD::ShowContracts() {
    if (StartupFlags::OfflineMode) {
        DialogBoxHelper::CreateNoInternetPopup();
        return;
    }
    OpenHubView(ViewType::Contracts);
}

void WorldHUD::PressPvPButton() {
    Party& party = Party::Instance();
    // The tutorial is settled before the checks below, so a press made offline or with PvP
    // switched off still counts as having seen it.
    if (InstructionArrow* tutorial = arrow.Get(); tutorial && tutorial->gameObject().activeInHierarchy()) {
        tutorial->Hide();
        party.AddInGameChoices(InGameChoices::SeenPvPTutorial);
    }
    if (StartupFlags::OfflineMode) {
        DialogBoxHelper::CreateNoInternetPopup();
        return;
    }
    // PvP can be switched off by remote configuration while its button stays on the map, so the
    // press has to explain itself.
    if (RemoteConfigValues::Instance().DisablePvP) {
        DialogBoxHelper::CreatePvPNotAvailable();
        return;
    }
    // The season-chest panel offers the week's chest instead.
    if (HubLinks::CheckIsNewSeason() && GameBalancer::CanOpenPvPChest(party.GetTrophies())) return;
    // A player without a name is sent to choose one first, and this press ends there; the fight
    // view opens on a later press.
    if (party.GetPvPPlayerName().empty()) {
        OpenHubView(ViewType::CreatePvPName);
        return;
    }
    // The league decides which level the start view is opened for.
    if (LocationManager* locations = LocationManager::Instance())
        locations->OpenStartFightView(PvPGameBalancer::GetLevelFromLeague());
}

}  // namespace game
