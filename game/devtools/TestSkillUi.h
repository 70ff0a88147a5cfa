#pragma once
// The skill-text page: three level-up cards showing skills `index` to `index` + 2 of the
// catalogue in `language`, each card's description checked against English as it is shown (see
// SkillTextCheck). Right or Left held pages by three every frame, Up and Down by three per press,
// Q goes back to the first skill.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "game/common/CSVReader.h"
#include "game/common/LocalizationManager.h"

namespace game {

class LevelUpButton;
}  // namespace game

namespace engine {
class Label;
}

namespace game {

class TestSkillUi : public engine::Component {
public:
    // The highest skill id a page may end on.
    static constexpr int kLastId = 306;

    LevelUpButton* levelUpButtonLeft = nullptr;
    LevelUpButton* levelUpButtonMiddle = nullptr;
    LevelUpButton* levelUpButtonRight = nullptr;
    int index = 1;
    LanguageGame language = LanguageGame::English;
    // Which skills the page shows and what the check found (optional).
    engine::Label* pageLabel = nullptr;

    // Mismatches found on the page shown last.
    int mismatchesOnPage = 0;

    void Start() override;
    void Update() override;

    // The packaged table `name`, or the table in the text `keyGameSettings` when given and the
    // local balancing is not asked for.
    static std::optional<BalancingTable> Load(std::string_view name, std::string_view keyGameSettings,
                                              bool useLocalBalancing);
    void SetButton();
};

}  // namespace game
