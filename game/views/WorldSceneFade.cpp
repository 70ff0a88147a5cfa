/*
 * Darkens and relights the screen by tweening the alpha of one image, with the later steps run as
 * delayed calls by name. A fade request clears older calls and tweens, stores its callback,
 * switches the overlay on and queues MidFade. The two-way form also queues FadeOut, which in turn
 * queues TurnOff.
 */
#include "game/views/WorldSceneFade.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/views/UiStyle.h"

namespace game {

// Invoke and CancelInvoke find these methods by name, so the strings here must match those used
// below.
WorldSceneFade::WorldSceneFade() {
    RegisterMethod("MidFade", [this] { MidFade(); });
    RegisterMethod("FadeOut", [this] { FadeOut(); });
    RegisterMethod("TurnOff", [this] { TurnOff(); });
}

WorldSceneFade* WorldSceneFade::Create(engine::GameObject& canvas) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = UiStyle::Fill(canvas, "WorldSceneFade");
    auto* image = root->gameObject().AddComponent<engine::Image>();
    auto* fade = root->gameObject().AddComponent<WorldSceneFade>();
    fade->background = image;
    return fade;
}

void WorldSceneFade::Awake() {
    if (background) background->SetColor(engine::Color::Clear());
}

void WorldSceneFade::FadeIn(float fadeIntime, std::function<void()> onFadeDone) {
    CancelPendingFades();
    OnMidFade = std::move(onFadeDone);
    gameObject().SetActive(true);
    if (background) engine::Tween::Fade(*background, 1.0f, fadeIntime);
    Invoke("MidFade", fadeIntime);
}

// Both delays count from this call: with 0.5, 2 and 1 the callback runs at 0.5 s, the light
// returns from 2 s and the overlay goes off at 3 s.
void WorldSceneFade::FadeInAndFadeOut(float fadeIntime, float timeUntilFadeOut, float fadeOutTime_,
                                      std::function<void()> onMidFade) {
    CancelPendingFades();
    // FadeOut runs later and without arguments, so its length has to wait in the field.
    fadeOutTime = fadeOutTime_;
    OnMidFade = std::move(onMidFade);
    gameObject().SetActive(true);
    if (background) engine::Tween::Fade(*background, 1.0f, fadeIntime);
    Invoke("MidFade", fadeIntime);
    Invoke("FadeOut", timeUntilFadeOut);
}

void WorldSceneFade::TurnOff() {
    gameObject().SetActive(false);
}

void WorldSceneFade::MidFade() {
    if (OnMidFade) {
        auto onMidFade = OnMidFade;  // the callback may start the next fade and replace it
        onMidFade();
    }
}

void WorldSceneFade::FadeOut() {
    if (background) {
        // The fade back takes over the alpha from a fade in that is still running.
        engine::Tween::KillAll(*background);
        engine::Tween::Fade(*background, 0.0f, fadeOutTime);
    }
    Invoke("TurnOff", fadeOutTime);
}

void WorldSceneFade::CancelPendingFades() {
    CancelInvoke("MidFade");
    CancelInvoke("FadeOut");
    CancelInvoke("TurnOff");
    if (background) engine::Tween::KillAll(*background);
}

}  // namespace game
