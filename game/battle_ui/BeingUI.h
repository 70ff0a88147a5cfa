#pragma once
// The bar that floats over a being: its HP with the current and maximum value, its level in a
// colour that darkens from orange to red as the level grows, a row of status-effect icons with
// stack counts, and for bosses a skull with the boss's name in place of the level.
//
// The being owns its bar (Being::beingUi); the fight gives every being one when it starts. The
// hero's bar is his CharacterUI.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/battle/Being.h"
#include "game/battle/StatusEffectType.h"

namespace game {

class StatusEffect;

// One status icon: the effect's picture and its stack count. Its object is named after the
// effect's kind, the name the bar finds it by.
class StatusEffectUI : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::Label* label = nullptr;
};

class BeingUI : public engine::Component {
public:
    // World units per canvas unit of a bar.
    static constexpr float kCanvasScale = 0.01f;
    // Where the bar sits under the being's feet (world units), clear of the floating numbers that
    // rise from above its head.
    static constexpr float kBelowFeet = -0.42f;
    // Above the beings and their effects in the world pass.
    static constexpr int kSortingOrder = 1000;

    // A bar on a world-space canvas of its own under `owner` (the being's object), under its
    // feet. With `withText` the HP numbers show inside the slider.
    static BeingUI* CreateBar(engine::GameObject& owner, bool withText);
    // The world-space canvas of a bar under a being's feet.
    static engine::GameObject& BarCanvas(engine::GameObject& owner, const char* name);
    // Lays out the parts of a bar on an existing object (the hero's interface uses it too).
    static void BuildParts(BeingUI& bar, engine::GameObject& root, bool withText, engine::Color fill);

    engine::Slider* slider = nullptr;
    engine::Label* percentage_txt = nullptr;  // optional
    engine::Label* lvl_txt = nullptr;
    engine::GameObject* StatusEffectParent = nullptr;
    engine::GameObject* Skull = nullptr;  // optional
    engine::GameObject* Level = nullptr;
    engine::Label* nameText = nullptr;

    static engine::Color GetLevelColor(int level);

    // Boss skull and name (outside PvP and obsidian levels), or the level plate.
    void Init(Being& being);
    void UpdateHPSlider(float value, float max);
    void SetLvl(int level);
    void HideBeingUI();
    void AddStatusEffect(const StatusEffect& effect);
    void UpdateStatusEffect(const StatusEffect& effect);
    void RemoveStatusEffect(StatusEffectType effect);

    // The bar shows its being's HP from now on, and again whenever the HP or the maximum change.
    void Follow(Being& being);
    void LateUpdate() override;

private:
    engine::Ref<Being> being_;
    int shownHp_ = 0;
    int shownMax_ = -1;

    engine::GameObject* FindIcon(std::string_view name) const;
};

}  // namespace game
