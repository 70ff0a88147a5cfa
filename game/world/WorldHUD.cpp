#include "game/world/WorldHUD.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/views/UiStyle.h"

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

WorldHUD* WorldHUD::Create() {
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
    SetGoldLabel();
    SetRubyLabel();
    Clear(goldJustCollectedLabel.Get());
    Clear(rubyJustCollectedLabel.Get());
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
