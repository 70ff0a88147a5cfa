#pragma once
// One skill card of the level-up offer: the skill's English name, its description in the
// player's language (English on request), its rarity, icon and catalogue number, the card art of
// its rarity and a "new" badge for skills the hero has never had. A press (or its number key)
// picks it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class Skill;

class LevelUpButton : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{330.0f, 392.0f};

    // A card under `parent` at `position`; `keyNumber` is shown as its key (1-3).
    static LevelUpButton* Create(engine::GameObject& parent, engine::Vec2 position, int keyNumber);

    engine::Label* Name = nullptr;
    engine::GameObject* NewText = nullptr;
    engine::Label* Description = nullptr;
    engine::Label* Rarity = nullptr;
    engine::Label* OrderInUi = nullptr;
    engine::Image* Image = nullptr;
    engine::Image* CardBackground = nullptr;
    engine::Image* Highlight = nullptr;
    // Sprite names of the card art by rarity.
    std::string CommonCard = "LevelUpCard_Common";
    std::string RareCard = "LevelUpCard_Rare";
    std::string EpicCard = "LevelUpCard_Epic";
    std::string CommonHighlight = "LevelUpCardHighlight_Common";
    std::string RareHighlight = "LevelUpCardHighlight_Rare";
    std::string EpicHighlight = "LevelUpCardHighlight_Epic";
    Skill* currentSkill = nullptr;
    engine::Button* button = nullptr;

    // With `showNewText` set, a skill the hero has had before shows no badge; without it the
    // badge always shows (the developer view). On the first story fight neither the badge nor
    // the catalogue number shows.
    void SetButton(Skill& skill, bool showNewText);
    void SetForcedSkillDescrtiption(bool showEnglish);
};

}  // namespace game
