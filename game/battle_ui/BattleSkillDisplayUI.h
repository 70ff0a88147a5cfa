#pragma once
// The hero's skills during a fight: a grid of small cards, one per skill, each with the skill's
// icon in a frame of its rarity's colour, its description and rarity, and a counter for skills
// that count something. The grid grows with the run (more rows, then five columns at smaller
// scales) and never loses a card. While a level-up offer is open it moves down and its backdrop
// hides.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Singleton.h"
#include "game/balancing/SkillID.h"

namespace game {

class Skill;

class SkillDisplayItem : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{304.0f, 78.0f};

    static SkillDisplayItem* Create(engine::GameObject& grid);

    Skill* skill = nullptr;
    engine::Image* skillImage = nullptr;
    engine::Image* Frame = nullptr;
    engine::Image* skillCountBackground = nullptr;
    engine::Label* skillText = nullptr;
    engine::Label* rarityText = nullptr;
    engine::Label* skillCount = nullptr;

    void Init(Skill& skill);
    void SetSkillCountLabel();
};

class BattleSkillDisplayUI : public SceneSingleton<BattleSkillDisplayUI> {
public:
    static constexpr float kMoveDown = 65.0f;
    static constexpr float kFiveColumnGridX = -157.0f;
    static constexpr float kFiveColumnTopWidth = 1604.0f;

    // The panel under a HUD object, hanging from its bottom centre.
    static BattleSkillDisplayUI* Create(engine::GameObject& parent);

    engine::GameObject* Grid = nullptr;
    engine::GameObject* Skillsbackground = nullptr;
    engine::RectTransform* MoveableTop = nullptr;
    engine::RectTransform* background = nullptr;
    engine::GameObject* Bottom = nullptr;
    engine::GameObject* Decor = nullptr;
    std::map<SkillID, SkillDisplayItem*> skillIDsInGrid;
    engine::GridLayoutGroup* gridLayout = nullptr;
    float yDownPosition = 0.0f;
    float yUpPosition = 0.0f;
    engine::Vec2 startPos;

    void Awake() override;

    // Cards for the skills not shown yet (hidden skills get none), then the layout for the count.
    void UpdateUI(const std::vector<Skill*>& skills);
    void UpdateTextCountAll();
    void MoveDown();
    void MoveUp();
    void Hide();

    engine::RectTransform& Panel() const;

private:
    void FiveColumnLayout();
};

}  // namespace game
