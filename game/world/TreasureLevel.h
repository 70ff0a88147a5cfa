#pragma once
// The daily treasure sign on the map and the spots it may stand on. The sign leads to the
// treasure level (2000) once location 1002 has been tried three times or won; it is there once a
// day (by the game clock), never offline, and stands on a spot of the area on screen that changes
// with the day of the month. The world-gold advert uses spot lists of its own.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/common/WorldID.h"
#include "game/world/UIVisability.h"

namespace game {

class WorldToUIPlacement : public engine::Component {
public:
    // One list of spots (world positions) per area, World1 first.
    std::vector<std::vector<engine::Vec3>> Worldplacement;

    // A spot of the area: a seeded pick for a seed other than 0 (the same spot for the same seed),
    // else an unseeded one; z is -2. An area without spots is logged ("Missing placement config
    // for ") and answers the origin.
    engine::Vec3 GetPlacementForWorld(WorldID worldId, int seed) const;
};

class TreasureLevel : public UIVisability {
public:
    static constexpr float kBobHeight = 0.1f;
    static constexpr float kBobSeconds = 3.5f;
    static constexpr int kTriesToUnlock = 3;

    engine::Ref<WorldToUIPlacement> Placement;
    engine::Ref<engine::GameObject> parchment;
    bool IsAvailableToday = false;

    // Once, by the world HUD when it is made: whether today's run is still open, then the place.
    void Init();
    void SetPosition();
    bool IsUnlocked() const;
    engine::Vec3 GetPositionForTresureGuards() const;

    void ShowIfShouldBeVisible(WorldID worldId) override;
    void HideWhileMoving() override;
    // A press on the sign.
    void OnPress();

private:
    engine::Vec3 parchmentRest_;
    bool restKnown_ = false;
};

}  // namespace game
