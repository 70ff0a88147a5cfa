#pragma once
// The season chest on the world HUD: when a season is settled with a chest it plays a short
// reveal (the league's title, a trophy rising, the count running down, the chest), then the chest
// waits on the HUD until the player clicks it (or presses it through the focus ring): the claim
// pays it and the opening view shows it.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/world/UIVisability.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class PvPSeasonChestUI : public UIVisability, public SeasonChestPanel {
public:
    engine::Image* chestImage = nullptr;
    engine::Image* background = nullptr;
    engine::GameObject* trophy = nullptr;
    engine::GameObject* pvpSeasonHeader = nullptr;
    engine::Label* trophyLabel = nullptr;
    engine::GameObject* chest = nullptr;
    engine::Vec3 startPosition;
    engine::Vec3 hidePosition;
    float HideSpeed = 0.225f;
    float ShowSpeed = 0.1f;
    engine::Label* chestHeaderText = nullptr;
    engine::Label* debugText = nullptr;
    PvPLeagueType leagueType = PvPLeagueType::None;
    int trophyCount = 0;

    // The panel on the HUD's object, with its full-screen dimmer.
    static PvPSeasonChestUI* Create(engine::GameObject& hud);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowChestWithAnimation(PvPLeagueType league, int numberOfTrophies) override;
    void HideChest() override;
    void DebugText(const std::string& text) override;
    void ShowChest(PvPLeagueType league);
    void OnClick();
    void OpenChest();
    void HideWhileMoving() override;
    void ShowIfShouldBeVisible(WorldID worldId) override;

    // The count-down's step: 1 below 100 trophies, else a hundredth of them.
    static int CountDownStep(int trophies);
    // The chest waits on the HUD.
    bool IsChestShown() const;

private:
    engine::Routine DoTrophyAndChestRoutine();
};

}  // namespace game
