#include "game/world/WorldHUD.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/common/LocalizationManager.h"
#include "game/views/UiStyle.h"
#include "game/world/GameInitializer.h"
#include "game/world/WorldData.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

// The splash hides the map while the game reconnects: the scenes' own dark background.
constexpr engine::Color kSplashColor{0.09f, 0.08f, 0.1f, 1.0f};

void ShowNotice(engine::Label* label, int value) {
    if (!label || value == 0) return;
    engine::Tween::KillAll(*label);
    label->SetAlpha(1.0f);
    ExtensionMethods::SetTranslatedText(*label, "+" + std::to_string(value));
    engine::Tween::Fade(*label, 0.0f, WorldHUD::kNoticeFadeSeconds).SetDelay(WorldHUD::kNoticeFadeDelaySeconds);
}

void Clear(engine::Label* label) {
    if (label) label->SetText("");
}

}  // namespace

WorldHUD* WorldHUD::Create() { return Create(nullptr); }

WorldHUD* WorldHUD::Create(engine::GameObject* treasureCanvas) {
    engine::ConstructionScope scope;  // Start sees the parts set below
    engine::Canvas* canvas = engine::Canvas::Create("WorldHUD", engine::RenderMode::ScreenSpaceOverlay, 50);
    engine::GameObject& root = canvas->gameObject();
    auto* hud = root.AddComponent<WorldHUD>();

    // The counters in the top left corner, each a coin or gem before its amount.
    const auto counter = [&root](const char* name, const char* icon, float y) {
        // Positions from the centre of the 1280x720 reference screen.
        engine::RectTransform* rect = UiStyle::Rect(root, name, {300.0f, 64.0f}, {-470.0f, y});
        UiStyle::Icon(rect->gameObject(), "Icon", icon, {52.0f, 52.0f}, {-120.0f, 0.0f});
        engine::Label* amount = UiStyle::Body(rect->gameObject(), "Amount", "0", {220.0f, 56.0f}, {40.0f, 0.0f});
        amount->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
        engine::Label* notice =
            UiStyle::Body(rect->gameObject(), "JustCollected", "", {160.0f, 44.0f}, {210.0f, 0.0f});
        notice->SetColor(UiStyle::kTitleColor);
        return std::pair{amount, notice};
    };
    const auto [gold, goldNotice] = counter("Gold", "Icon/coin", 312.0f);
    const auto [ruby, rubyNotice] = counter("Ruby", "Icon/ruby", 244.0f);
    hud->goldLabel = gold;
    hud->goldJustCollectedLabel = goldNotice;
    hud->rubyLabel = ruby;
    hud->rubyJustCollectedLabel = rubyNotice;

    // The name of the area on screen, on a plate at the top.
    engine::GameObject& plate = UiStyle::Panel(root, "RegionPlate", {380.0f, 50.0f}, {0.0f, 322.0f})->gameObject();
    plate.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Label* region = UiStyle::Title(plate, "RegionLabel", "", {0.0f, 0.0f}, {360.0f, 46.0f});
    region->SetFontSize(32.0f);
    hud->regionLabel = region;

    // The beta thank-you gift, hidden until the start routine offers it.
    engine::RectTransform* beta = UiStyle::Fill(root, "BetaThankYou");
    // Its own screen for the keyboard while it shows; only the claim closes it.
    beta->gameObject().AddComponent<engine::FocusScope>();
    UiStyle::Backdrop(beta->gameObject());
    engine::GameObject& betaPanel = UiStyle::Panel(beta->gameObject(), "Panel", {680.0f, 380.0f})->gameObject();
    auto& texts = LocalizationManager::Instance();
    UiStyle::Title(betaPanel, "Title", texts.GetTranslation("WorldHud.BetaTitle"), {0.0f, 130.0f});
    UiStyle::Body(betaPanel, "Text", texts.GetTranslation("WorldHud.BetaThankYou"), {600.0f, 160.0f}, {0.0f, 20.0f});
    engine::Button* claim = UiStyle::TextButton(betaPanel, "ClaimButton", texts.GetTranslation("WorldHud.Claim"),
                                                {300.0f, 84.0f}, {0.0f, -125.0f}, UiStyle::ButtonKind::Accept);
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
        engine::Image* sheet =
            UiStyle::Icon(signRect->gameObject(), "Parchment", "World/Parchment", {150.0f, 150.0f});
        sign->parchment = &sheet->gameObject();
        engine::Ref<TreasureLevel> ref(sign);
        press->onClick.AddListener([ref] {
            if (TreasureLevel* s = ref.Get()) s->OnPress();
        });
        auto* placement = treasureCanvas->AddComponent<WorldToUIPlacement>();
        const WorldData& data = WorldData::Get();
        for (WorldID area : engine::EnumValues<WorldID>()) {
            if (!ExtensionMethods::IsInFirstWorld(area)) continue;
            std::vector<engine::Vec3> spots;
            for (engine::Vec3 spot : data.WorldSpotsOf(data.treasureSpots, area)) spots.push_back(spot);
            placement->Worldplacement.push_back(std::move(spots));
        }
        sign->Placement = placement;
        hud->TreasureButton = sign;
        if (WorldMovement* movement = WorldMovement::Instance()) movement->RegisterObjectToHideWhileMoving(*sign);
    }

    engine::RectTransform* splash = UiStyle::Fill(root, "Splash");
    splash->gameObject().AddComponent<engine::Image>()->SetColor(kSplashColor);
    splash->gameObject().SetActive(false);
    hud->tempSplash = &splash->gameObject();
    return hud;
}

WorldHUD::WorldHUD() {
    RegisterMethod("ResetGoldCollected", [this] { Clear(goldJustCollectedLabel.Get()); });
    RegisterMethod("ResetRubyCollected", [this] { Clear(rubyJustCollectedLabel.Get()); });
}

void WorldHUD::Start() {
    if (TreasureLevel* sign = TreasureButton.Get()) sign->Init();
    SetGoldLabel();
    SetRubyLabel();
    Clear(goldJustCollectedLabel.Get());
    Clear(rubyJustCollectedLabel.Get());
}

void WorldHUD::ShowRegionLabel() {
    if (engine::Label* label = regionLabel.Get()) label->transform().parentObject()->SetActive(true);
}

void WorldHUD::HideRegionLabel() {
    if (engine::Label* label = regionLabel.Get()) label->transform().parentObject()->SetActive(false);
}

void WorldHUD::ShowBetaThankYou() {
    if (engine::GameObject* panel = BetaThankYou.Get()) panel->SetActive(true);
}

void WorldHUD::HideBetaThankYou() {
    if (engine::GameObject* panel = BetaThankYou.Get()) panel->SetActive(false);
}

bool WorldHUD::IsSeasonChestShowing() const {
    const engine::GameObject* chest = pvpChestUI.Get();
    return chest && chest->activeInHierarchy();
}

void WorldHUD::SetGoldLabel() {
    if (auto* label = goldLabel.Get())
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(Party::Instance().GetGold()));
}

void WorldHUD::SetRubyLabel() {
    if (auto* label = rubyLabel.Get())
        ExtensionMethods::SetTranslatedText(*label, ExtensionMethods::ToCurrencyString(Party::Instance().GetRubys()));
}

void WorldHUD::AddGoldJustCollected(int value) {
    if (value == 0) return;
    ShowNotice(goldJustCollectedLabel.Get(), value);
    Invoke("ResetGoldCollected", kNoticeClearSeconds);
}

void WorldHUD::AddRubiesJustCollected(int value) {
    if (value == 0) return;
    ShowNotice(rubyJustCollectedLabel.Get(), value);
    Invoke("ResetRubyCollected", kNoticeClearSeconds);
}

}  // namespace game
