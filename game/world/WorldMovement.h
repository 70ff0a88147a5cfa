#pragma once
// The world map's movement: one of the eight areas is on screen at a time. Travel to another area
// fades to dark, swaps the areas and jumps the camera at the dark point and fades back; the
// registry of HUD objects (UIVisability) hides them while the map travels or a view is open and
// lets each decide again after every camera jump and when the last view closes. Also the fades
// that lead into a fight and the hard-mode switch, and the region label.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Singleton.h"
#include "game/common/WorldID.h"
#include "game/views/HudMovement.h"
#include "game/views/ViewType.h"
#include "game/views/WorldSceneFade.h"
#include "platform/common/Subscription.h"

namespace game {

class UIVisability;

// One area of the map: the object shown while the map is on it.
class Area : public engine::Component {
public:
    WorldID areaID = WorldID::None;
};

// Shows and hides the areas; every area starts inactive.
class AreaActivatior : public engine::Component {
public:
    std::vector<engine::Ref<Area>> areas;

    // The first area with the id; false (logged) when the scene has none.
    bool ActivateArea(WorldID id) { return SetAreaActive(id, true); }
    bool DeactivateArea(WorldID id) { return SetAreaActive(id, false); }
    Area* Find(WorldID id) const;

private:
    bool SetAreaActive(WorldID id, bool active);
};

// The world camera's one move: straight to a point.
class CameraMove : public engine::Component {
public:
    engine::Ref<engine::GameObject> cam;
    void MoveTo(engine::Vec2 position);
};

class WorldMovement : public SceneSingleton<WorldMovement>, public HudMovement {
public:
    engine::Ref<CameraMove> cameraMove;
    std::vector<engine::Ref<UIVisability>> hideWhileMoving;
    // The scene's overlay; without one the scene's first WorldSceneFade is used.
    engine::Ref<WorldSceneFade> worldFade;
    engine::Ref<AreaActivatior> areaActivatior;
    std::vector<engine::Ref<Area>> areas;

    static constexpr float kDarkFadeInSeconds = 0.6f;
    static constexpr float kDarkFadeBackAfterSeconds = 0.75f;
    static constexpr float kDarkFadeOutSeconds = 1.0f;
    static constexpr float kFightFadeSeconds = 0.5f;

    void Start() override;
    void OnDestroy() override;

    // Travel; `comingFromWorldId` is None when nothing is left (the scene's first area). An area
    // outside the eight, or one the scene has no Area for, is logged and nothing moves.
    void MoveToWorldLocation(WorldID moveToWorldId, WorldID comingFromWorldId, bool useFade);
    // The camera jump: the area becomes the current one, the camera goes there and every HUD
    // object decides again, the region label follows.
    void MoveCameraToLocation(WorldID worldId, bool instant);

    // Appends to the registry; destroyed members are skipped (and dropped) on the next walk.
    void RegisterObjectToHideWhileMoving(UIVisability& go);
    // A plain object as a registry member (hidden while moving, shown in `worlds`, every area
    // when empty; left alone under the views in `ignoredViews`).
    void RegisterHudObject(engine::GameObject& object, std::vector<ViewType> ignoredViews = {},
                           std::vector<WorldID> worlds = {});

    // Every member hides, except those that ignore the opening view; with None all hide.
    void HideGOWhileMoving(ViewType viewType) override;
    // Every member decides again in the area on screen, in registration order.
    void ShowGOWhenDoneMoving() override;

    // To dark in 0.5 s, then the fade object off and `FadeOutDone` (the road into a fight).
    void FadeToDark(std::function<void()> FadeOutDone);
    // To dark in 0.6 s, then `FadeOutDone`, back to light from 0.75 s over a second (the
    // hard-mode switch). A scene without the overlay runs the callbacks at once.
    void FadeToDarkAndThenFadeToLight(std::function<void()> FadeOutDone);

    // The current area's name into the world HUD's region label.
    void SetLabel();
    // "World.Area1.Name" .. "World.Area8.Name" translated; empty for any other value.
    static std::string GetRegionName(WorldID worldId);
    // The place of the first area with the id; (0, 0) when there is none.
    engine::Vec2 GetLocation(WorldID id) const;

private:
    WorldSceneFade* Fade() const;
    void ArriveAt(WorldID moveTo, WorldID comingFrom);
    platform::Subscription languageListener_;
};

}  // namespace game
