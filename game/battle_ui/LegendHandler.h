#pragma once
// The keyword legend of the level-up panel: the combat keywords found in the offered skills'
// descriptions (drain, behind the line, explode, on sight, mark, stun, reflect, deflect, execute),
// each explained in a box of its own (four at most, the first in that order). A button folds the
// boxes in and out; it shows only when a keyword was found.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

class BattleLevelUp;

class Legend : public engine::Component {
public:
    engine::Label* text = nullptr;
    engine::GameObject* background = nullptr;
    bool isShowing = false;

    void SetLegend(const std::string& header, const std::string& legendText);
    void ResetLegend();
    bool HasText() const { return isShowing; }
};

class LegendHandler : public engine::Component {
public:
    struct Keyword {
        const char* tag;
        const char* headerKey;
        const char* textKey;
    };
    static const std::vector<Keyword>& Keywords();

    // The legend button at `buttonPosition` and the boxes in a row at `boxesPosition`.
    static LegendHandler* Create(engine::GameObject& parent, engine::Vec2 buttonPosition,
                                 engine::Vec2 boxesPosition);

    engine::GameObject* LegendButton = nullptr;
    engine::GameObject* LegendParent = nullptr;
    Legend* Legend1 = nullptr;
    Legend* Legend2 = nullptr;
    Legend* Legend3 = nullptr;
    Legend* Legend4 = nullptr;
    std::vector<Legend*> legends;

    void Awake() override;

    // Rebuilds the boxes for the offer's skills.
    void CheckLegend(const BattleLevelUp& offer);
    // The same from the descriptions themselves (raw, tags still in).
    void CheckLegend(const std::vector<std::string>& descriptions);
    void CreateLegendIfStringContains(const std::string& text, const Keyword& keyword);
    void CreateLegend(const std::string& header, const std::string& legendText);
    void OnPressLegendButton();
};

}  // namespace game
