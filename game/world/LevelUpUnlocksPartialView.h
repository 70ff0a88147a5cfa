#pragma once
// The inventory's list of the unlock catalogue, 25 icons a page: each entry as an unlock icon with
// the level it comes at (entries bought with skill points come at no level and show none). A tap
// on an icon tells its name and description in the panel's info area.
//
// Keys while it shows: Left and Right turn the pages, Escape closes it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/UnlockAtLevelUI.h"

namespace game {

class ViewPager;

class LevelUpUnlocksPartialView : public LevelUnlockInfoPanel {
public:
    static constexpr int kPerPage = 25;
    static constexpr float kIconSide = 76.0f;
    // PrefabManager's LevelUnlock template: one icon.
    static constexpr const char* kTemplate = "LevelUnlock";

    // The hidden panel under the parent.
    static LevelUpUnlocksPartialView* Create(engine::GameObject& parent, engine::Vec2 position);
    static void RegisterTemplate();

    engine::Transform* grid = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    ViewPager* levelUpPager = nullptr;
    engine::Image* pressedImage = nullptr;
    UnlockAtLevelUI* infoImage = nullptr;

    void Init();
    void Show();
    void Hide();
    void Clear();
    void SetLevelUpInfo(const LevelUnlock& unlock) override;
    bool IsShown() const { return gameObject().activeSelf(); }
    // The icons of the page shown.
    int IconCount() const;
};

}  // namespace game
