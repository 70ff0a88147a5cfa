#pragma once
// The player's standing in the league: PvPChestUI is the league panel (title, chest, the next and
// previous thresholds, the name and the season's time left), PvPAfterFightUI the view the race's
// reward fills while it counts the trophies, ending in an OK (Enter) that leads to the ordinary
// fight-done view.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "game/common/PvPLeagueType.h"
#include "game/views/View.h"

namespace engine {
class GameObject;
class Image;
class Label;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class PvPChestUI : public engine::Component {
public:
    engine::Label* TrophiesRequiredNext = nullptr;
    engine::Label* TrophiesRequiredPrevious = nullptr;
    engine::Image* ChestImage = nullptr;
    engine::Label* LeagueTitle = nullptr;
    engine::Label* TimeUntilSeasonEndsLabel = nullptr;
    engine::Label* PvPName = nullptr;

    // A panel of this size on `parent`, centred at `position`.
    static PvPChestUI* Create(engine::GameObject& parent, engine::Vec2 position);

    void SetChestAndLabel(PvPLeagueType leagueType);
    // The player's own league and PvP name.
    void SetChestAndLabel();
    void SetTimeUntilSeasonEndsLabel(engine::TimeSpan time);

    // The texts of the two threshold lines; empty when the line is hidden.
    static std::string NextLine(PvPLeagueType leagueType);
    static std::string PreviousLine(PvPLeagueType leagueType);
    static std::string SeasonTimeText(engine::TimeSpan time);
};

class PvPAfterFightUI : public View {
public:
    // The strip slides down from above the screen to sit under the distance bar, over the
    // line-up on the road.
    static constexpr engine::Vec2 kPanelSize{1120.0f, 230.0f};
    static constexpr float kHiddenY = 520.0f;
    static constexpr float kShownY = 150.0f;

    engine::Label* TrophyCount = nullptr;
    engine::Label* LessThanZero = nullptr;
    PvPChestUI* chestUI = nullptr;
    engine::GameObject* OkButton = nullptr;
    engine::Transform* ViewObject = nullptr;
    PvPLeagueType leagueStartingLevel = PvPLeagueType::Wooden;
    engine::ParticleSystem* betterchestFX = nullptr;

    // The view under the scene's view manager object.
    static PvPAfterFightUI* Create(engine::GameObject& views);

    void OnOpenView() override;
    void Update() override;
    bool ClosesOnEscape() override { return false; }
    void OnPressOK();
    void ShowOkButton();
    void ShowLessThanZeroLabel();
    void SetTrophyCount(int amount);
    void PlayFx();
};

}  // namespace game
