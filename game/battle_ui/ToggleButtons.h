#pragma once
// The three tabs of the level-up panel: the skills on offer, the potions held and the hero's
// stats. Each tab shows its own page and hides the other two; the open tab cannot be pressed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

class ToggleButtons : public engine::Component {
public:
    engine::GameObject* LevelUpUI = nullptr;
    engine::GameObject* SkillsUI = nullptr;
    engine::GameObject* PotionsUI = nullptr;
    engine::GameObject* StatsUI = nullptr;
    engine::GameObject* SkillsButton = nullptr;
    engine::GameObject* PotionButton = nullptr;
    engine::GameObject* StatsButton = nullptr;

    void OnPressSkills();
    void OnPressPotions();
    void OnPressStats();
    // The page after the open one, round again after the stats (the Tab key).
    void OnPressNext();

private:
    void Show(engine::GameObject* page, engine::GameObject* button);
};

}  // namespace game
