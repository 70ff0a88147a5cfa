#pragma once
// The black overlay of the fight scene. It starts black and fades away when the scene starts;
// it fades back to black before the fight-done view and around a finished PvP race, and shows
// the gold of a chest on the road.
//
// Every new fade cancels the fade calls still pending from an earlier one and takes over the
// overlay's alpha, so a quick fade-in is never switched off or faded out by a stale call.
//
// The overlay takes the pointer only while time runs: a fade stands still while the fight is
// paused, and must not catch the taps meant for what paused it (the rage tutorial, a level-up
// offer).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class FadeInLevel : public engine::Component {
public:
    // Whole seconds of the fade away.
    int fadeTime = 4;
    // Set up with the scene: the full-screen image, and the gold amount with its label.
    engine::Image* background = nullptr;
    engine::GameObject* goldObject = nullptr;
    engine::Label* goldLabel = nullptr;

    // The overlay (this component on its full-screen image, a gold label in the middle) under a
    // canvas object; black until the scene starts.
    static FadeInLevel* Create(engine::GameObject& canvas);

    FadeInLevel();
    void Awake() override;
    void Start() override;
    void Update() override;

    void FadeOut();
    void FadeIn(float time, std::function<void()> OnDone);
    // Black over `time`, then the fade away `timeUntilFadeOut` seconds after this call.
    void FadeIn(float time, float timeUntilFadeOut);
    void TurnOff();

    void SetGoldLabel(int amount);
    void HideGoldLabel();

    // Whether the overlay takes pointer hits now.
    bool TakesInput() const;

private:
    void CancelPendingFades();
    void UpdateInputBlocking();
};

}  // namespace game
