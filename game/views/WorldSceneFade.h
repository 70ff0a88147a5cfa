#pragma once
// The black overlay of the world map: travel between areas and other scene changes fade through
// it. Every new fade cancels the calls pending from an earlier one, so the last request wins.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class WorldSceneFade : public engine::Component {
public:
    // Set up with the scene.
    engine::Image* background = nullptr;
    float fadeOutTime = 0.0f;
    std::function<void()> OnMidFade;

    // The overlay (this component on a full-screen image) under a canvas object; transparent.
    static WorldSceneFade* Create(engine::GameObject& canvas);

    WorldSceneFade();
    void Awake() override;

    // To black over `fadeIntime`; `onFadeDone` runs once it is black. Stays black until TurnOff
    // or another fade.
    void FadeIn(float fadeIntime, std::function<void()> onFadeDone);
    // To black over `fadeIntime` (then `onMidFade`), back to light from `timeUntilFadeOut` after
    // this call over `fadeOutTime`, then off.
    void FadeInAndFadeOut(float fadeIntime, float timeUntilFadeOut, float fadeOutTime,
                          std::function<void()> onMidFade);
    void TurnOff();

private:
    void MidFade();
    void FadeOut();
    void CancelPendingFades();
};

}  // namespace game
