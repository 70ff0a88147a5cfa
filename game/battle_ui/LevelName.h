#pragma once
// The banner with the level's name that shows when a story fight starts (and on the loading
// view): white, in hard-mode red, or in the obsidian league's colour; it fades away on its own.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/LocationID.h"

namespace game {

class LevelName : public engine::Component {
public:
    static constexpr float kFadeOutAfter = 0.6f;
    static constexpr float kFadeSeconds = 1.5f;

    static LevelName* Create(engine::GameObject& parent, engine::Vec2 position);

    LevelName();

    engine::Image* levelImage = nullptr;
    engine::Image* Vector1 = nullptr;
    engine::Image* Vector2 = nullptr;
    engine::Label* levelName = nullptr;
    // The object shown and hidden.
    engine::GameObject* banner = nullptr;

    // Only story (mission) locations have a banner; with `fadeOut` it fades after 0.6 s.
    void ShowName(int locationId, bool fadeOut);
    void FadeOut();
    void Hide();
};

}  // namespace game
