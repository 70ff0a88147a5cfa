#pragma once
// The map's smaller moving parts: the arrows between areas, the backdrop's fitting to the screen,
// the sounds of a tapped landscape, and the mist of hard mode.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioClipID.h"
#include "game/balancing/LocationID.h"
#include "game/common/WorldID.h"
#include "game/world/UIVisability.h"

namespace game {

class WorldArrow : public UIVisability {
public:
    WorldID BelongsInWorldId = WorldID::None;
    WorldID MoveToWorldId = WorldID::None;
    // None: no requirement.
    LocationID requirmentID = LocationID::None;

    void Awake() override;
    void Start() override;
    void ShowIfShouldBeVisible(WorldID worldId) override;
    void HideWhileMoving() override;
    // A press released on the arrow.
    void OnPress();
};

class WorldBackgroundFitter : public engine::Component {
public:
    float defaultMinAllowed = 0.5f;
    float minAllowedWitdh = 0.5f;

    // The scale for a screen aspect: aspect x 0.2604, at least 0.52 for aspects strictly between
    // 1.5 and 2, else at least the default.
    static float ScaleFor(float aspect, float defaultMin, float* chosenMin = nullptr);
    void Awake() override;
};

// A press on the backdrop: the area's ground sound, unless a view is open.
class BackgroundSound : public engine::Component, public engine::IPointerClickHandler {
public:
    static AudioClipID ClipOf(WorldID worldId);
    void OnPointerClick(engine::PointerEventData& e) override;
};

// A press on a landscape object: one of its sounds.
class WorldSound : public engine::Component, public engine::IPointerClickHandler {
public:
    std::vector<AudioClipID> Sounds;
    void OnPointerClick(engine::PointerEventData& e) override;
};

class HardModeMistController : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
