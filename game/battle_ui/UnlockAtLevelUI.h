#pragma once
// One hero-level unlock or reward as a small pressable tile: its icon, optionally the level it
// comes at and its name or description beside it. The fight-done view shows the unlocks of the
// next levels with it; the inventory's list of level unlocks uses it too.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/LevelUnlock.h"

namespace game {

// The inventory's panel that tells about a pressed unlock; it sits inside the inventory view.
class LevelUnlockInfoPanel : public engine::Component {
public:
    virtual void SetLevelUpInfo(const LevelUnlock& unlock) = 0;
};

class UnlockAtLevelUI : public engine::Component {
public:
    static constexpr const char* kSkillPointIcon = "Icon_ObsidianFist";
    static constexpr const char* kIconPrefix = "LevelUpIcon_";
    static constexpr const char* kRewardIconPrefix = "LevelUpIcon_Reward_";

    // A tile of `side` under the parent; with `nameSize` above zero a name label to its right.
    static UnlockAtLevelUI* Create(engine::GameObject& parent, std::string name, engine::Vec2 position, float side,
                                   engine::Vec2 nameSize = {});
    // The icons drawn for the unlocks ("LevelUpIcon_..." and "Icon_ObsidianFist"); once.
    static void RegisterIcons();

    // Parts of the tile; the name label may be absent.
    engine::Label* nameLabel = nullptr;
    engine::Image* image = nullptr;
    engine::Label* levelLabel = nullptr;
    LevelUnlock levelUnlock;
    engine::Button* button = nullptr;

    // Stores the unlock, shows the tile and its icon, and the level it comes at when asked.
    void SetUnlock(const LevelUnlock& unlock, bool showLevelLabel);
    void Hide();
    // The tile's press: the fight-done view's selection when the scene has that view, then the
    // inventory's unlock panel when the scene has an inventory holding one.
    void OnPress();
    void SetNameLabel();
    void SetDescriptionToNameLabel();
    std::string GetDescription() const;

private:
    void SetIcon(const LevelUnlock& unlock);
};

}  // namespace game
