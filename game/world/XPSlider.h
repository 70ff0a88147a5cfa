#pragma once
// The hero's experience bar: filled by his progress from the experience his level needed to what
// the next level needs, with the text of his experience and the next level's requirement. At the
// last level (the curve's end, or the game's top level) the bar is full and says so; after
// SetReachedMaxLabel it stays as it is.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace game {

class XPSlider : public engine::Component {
public:
    static XPSlider* Create(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position);

    engine::Slider* slider = nullptr;
    engine::Label* XpOnSlider = nullptr;
    bool reachedMaxLevel = false;
    std::string xpString;

    void OnEnable() override;
    void SetXPSlider();
    void SetReachedMaxLabel();
    void SetXpTextOnSlider();
    void SetText(std::string_view text);

    // Whether the level has no next level to fill toward.
    static bool IsLastLevel(int level);
    float Value() const { return slider ? slider->value() : 0.0f; }

private:
    void ShowLastLevel();
};

}  // namespace game
