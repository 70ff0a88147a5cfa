/*
 * Fades a full-screen image between black and clear. A tween moves the alpha while named delayed
 * calls do the rest: FadeOut schedules TurnOff, and the timed FadeIn schedules FadeOut. Both fades
 * begin with CancelPendingFades, so a new one replaces the old chain. Update keeps matching the
 * image's pointer blocking to the time scale.
 */
#include "game/views/FadeInLevel.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/common/TextExtensions.h"
#include "game/views/UiStyle.h"

namespace game {

FadeInLevel::FadeInLevel() {
    // The names must match the strings given to Invoke and CancelInvoke below.
    RegisterMethod("FadeOut", [this] { FadeOut(); });
    RegisterMethod("TurnOff", [this] { TurnOff(); });
}

FadeInLevel* FadeInLevel::Create(engine::GameObject& canvas) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = UiStyle::Fill(canvas, "FadeInLevel");
    auto* image = root->gameObject().AddComponent<engine::Image>();
    auto* fade = root->gameObject().AddComponent<FadeInLevel>();
    fade->background = image;
    engine::RectTransform* gold = UiStyle::Rect(root->gameObject(), "Gold", {420.0f, 90.0f});
    UiStyle::Icon(gold->gameObject(), "Coin", "Icon/coin", {72.0f, 72.0f}, {-150.0f, 0.0f});
    fade->goldLabel = UiStyle::Title(gold->gameObject(), "Amount", "", {40.0f, 0.0f}, {320.0f, 80.0f});
    fade->goldLabel->SetFontSize(56.0f);
    fade->goldLabel->SetColor(Colors::GOLDUICOLOR.ToColor());
    fade->goldObject = &gold->gameObject();
    return fade;
}

namespace {
// Below this time scale the fight is paused (the pause runs it at one billionth).
constexpr float kPausedTimeScale = 1e-3f;
}  // namespace

void FadeInLevel::Awake() {
    if (background) background->SetColor(engine::Color::Black());
    UpdateInputBlocking();
}

void FadeInLevel::Start() {
    FadeOut();
}

void FadeInLevel::Update() {
    UpdateInputBlocking();
}

bool FadeInLevel::TakesInput() const {
    return background != nullptr && background->raycastTarget();
}

void FadeInLevel::UpdateInputBlocking() {
    // A time scale of 1 makes the image block the pointer; the pause's one billionth lies below
    // the limit and lets taps through.
    if (background) background->SetRaycastTarget(engine::Time::timeScale() > kPausedTimeScale);
}

void FadeInLevel::FadeOut() {
    CancelPendingFades();
    if (goldObject) goldObject->SetActive(false);
    if (background) engine::Tween::Fade(*background, 0.0f, static_cast<float>(fadeTime));
    Invoke("TurnOff", static_cast<float>(fadeTime));
}

void FadeInLevel::FadeIn(float time, std::function<void()> OnDone) {
    CancelPendingFades();
    // TurnOff leaves the object inactive, so it has to be switched on before the fade can be seen.
    gameObject().SetActive(true);
    if (goldObject) goldObject->SetActive(false);
    if (!background) {
        // With no image to fade, OnDone runs at once, before FadeIn returns.
        if (OnDone) OnDone();
        return;
    }
    engine::Tween::Fade(*background, 1.0f, time).OnComplete([OnDone = std::move(OnDone)] {
        if (OnDone) OnDone();
    });
}

void FadeInLevel::FadeIn(float time, float timeUntilFadeOut) {
    FadeIn(time, std::function<void()>());
    // Scheduled after the fade-in, whose start cancels any waiting FadeOut. With time 1,
    // timeUntilFadeOut 3 and fadeTime 4, the overlay is black at 1 s, starts clearing at 3 s and
    // switches off at 7 s.
    Invoke("FadeOut", timeUntilFadeOut);
}

void FadeInLevel::TurnOff() {
    gameObject().SetActive(false);
}

// Call it after FadeIn or FadeOut, since both hide the gold when they begin.
void FadeInLevel::SetGoldLabel(int amount) {
    if (goldObject) goldObject->SetActive(true);
    if (goldLabel)
        ExtensionMethods::SetTranslatedText(*goldLabel, ExtensionMethods::ToCurrencyString(amount));
}

void FadeInLevel::HideGoldLabel() {
    if (goldObject) goldObject->SetActive(false);
    if (goldLabel) ExtensionMethods::SetTranslatedText(*goldLabel, "");
}

void FadeInLevel::CancelPendingFades() {
    CancelInvoke("FadeOut");
    CancelInvoke("TurnOff");
    if (background) engine::Tween::KillAll(*background);
}

}  // namespace game
