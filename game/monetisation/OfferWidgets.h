#pragma once
// The pieces the offer shop's cards and the start-up pop-up's panels share: their texts, the
// countdown strip, the red badge of the special label, the offer backgrounds drawn by name
// ("IAPBackground_Gold" ...), and the buy button with its price.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/views/UiStyle.h"

namespace game::OfferWidgets {

// Centred text that shrinks to fit.
engine::Label* Text(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                    float fontSize, engine::Color color = UiStyle::kTextColor);

struct Strip {
    engine::GameObject* object = nullptr;
    engine::Label* label = nullptr;
};
// A dark strip with a clock and the countdown.
Strip Countdown(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position);
// The red badge of "Offer", "Limited", "Free".
Strip Badge(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position);
// The green buy button; answers it and its price label.
std::pair<engine::Button*, engine::Label*> BuyButton(engine::GameObject& parent, engine::Vec2 position);

// The offers' backgrounds, drawn from code (once per process).
void RegisterBackgrounds();
// Shows the offer's packaged background; a name without a sprite is logged and the template's
// background stays.
void SetBackground(engine::Image& image, const std::string& name);

}  // namespace game::OfferWidgets
