#pragma once
// The card offer of the card view: 80 card pieces for 150 rubies, on Mondays, Wednesdays, Fridays
// and Sundays (game clock), once cards are unlocked, and more than a day after the last purchase.
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

class CardViewOffer : public engine::Component {
public:
    // The offer at `position` of the view's panel; `currencyParent` is the ruby balance beside it.
    static CardViewOffer* Create(engine::GameObject& panel, engine::Vec2 position);

    engine::Label* costLabel = nullptr;
    engine::Label* amountLabel = nullptr;
    engine::GameObject* CurrencyParent = nullptr;
    engine::Label* rubyLabel = nullptr;
    engine::Button* button = nullptr;

    void Start() override;
    void OnEnable() override;
    void CheckIfShouldShow();
    static bool ShowsOn(engine::DayOfWeek day);
    static bool HasEnoughTimePast(engine::DateTime now);
    void Show();
    void Hide();
    void OnPress();

private:
    bool started = false;
};

}  // namespace game
