#pragma once
// The reveal of a card purchase: the screen darkens, the cards fade in side by side, their levels
// rise while their crowns flare, their new values show one card after another, and a tap (or
// Space or Enter) dismisses them. A purchase that lifted the tier ends in the tier's ceremony:
// its crown, its ascend text and the extra reroll per fight. A tap during the reveal speeds it up.
// The overlay covers the card view, so nothing under it can be pressed meanwhile.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class Skill;
class SimpleCardUI;

class CardAnimation : public engine::Component {
public:
    // Seconds of each step.
    static constexpr float kDarken = 1.05f;
    static constexpr float kAfterDarken = 1.55f;
    static constexpr float kFadeIn = 1.4f;
    static constexpr float kAfterFadeIn = 1.3f;
    static constexpr float kAfterLevels = 0.9f;
    static constexpr float kPerCard = 0.75f;
    static constexpr float kSpedUp = 0.2f;

    // The overlay over the whole of `view` (the last child, so it is drawn on top), hidden.
    static CardAnimation* Create(engine::GameObject& view);

    engine::GameObject* UpgradeParent = nullptr;
    engine::GameObject* cardParent = nullptr;
    engine::Image* fadedBackground = nullptr;
    engine::Label* TierUpgradeText = nullptr;
    engine::Label* cardRerolltext = nullptr;
    engine::Image* TierUpgradeCrown = nullptr;
    std::vector<SimpleCardUI*> cards;
    bool runningReveal = false;
    bool runningFadeout = false;
    bool SpeedUp = false;
    int tierBeforeUpgrade = 0;
    int tierAfterUpgrade = 0;

    void DoCardAnimation(const std::vector<Skill*>& skills);
    bool isRunning() const { return runningReveal || runningFadeout; }
    // The overlay is up: the reveal, the cards waiting for the tap, or the dismissal.
    bool IsShowing() const;
    void OnPress();
    void FadeOutCards(float fadeOutTime);
    void ExitFadeOut();
    // The scale of each card when `count` cards are revealed.
    static float CardScale(int count);

    void Update() override;

private:
    engine::Routine CardReveal(std::vector<Skill*> skills);
    engine::Routine CardFadeOut();
    engine::Routine TierUpgrade();
    float Wait(float normal) const { return SpeedUp ? kSpedUp : normal; }
};

}  // namespace game
