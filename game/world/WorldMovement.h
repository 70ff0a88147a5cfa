#pragma once
// The world map's movement. Only what others need is here so far: the HUD objects that get out of
// the way while the map travels or a view is open and come back afterwards in the areas they
// belong to, and the fade to dark and back that the hard-mode switch reloads the world in. The
// travel between areas comes with the world map.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/views/HudMovement.h"
#include "game/views/WorldSceneFade.h"
#include "game/views/ViewType.h"

namespace game {

class WorldMovement : public SceneSingleton<WorldMovement>, public HudMovement {
public:
    struct HudObject {
        engine::Ref<engine::GameObject> object;
        // Views under which the object stays visible.
        std::vector<ViewType> ignoredViews;
        // Areas the object is shown in; empty for every area.
        std::vector<WorldID> worlds;
    };

    std::vector<HudObject> hudObjects;
    // The scene's overlay; without one the scene's first WorldSceneFade is used.
    engine::Ref<WorldSceneFade> worldFade;

    static constexpr float kDarkFadeInSeconds = 0.6f;
    static constexpr float kDarkFadeBackAfterSeconds = 0.75f;
    static constexpr float kDarkFadeOutSeconds = 1.0f;

    void RegisterHudObject(engine::GameObject& object, std::vector<ViewType> ignoredViews = {},
                           std::vector<WorldID> worlds = {});

    // Every HUD object hides except those that stay visible under `viewType`; with None all hide.
    void HideGOWhileMoving(ViewType viewType) override;
    // Every HUD object that belongs to the area the map shows (SceneHandOver) shows itself.
    void ShowGOWhenDoneMoving() override;
    // To dark in 0.6 s, then `FadeOutDone`, back to light from 0.75 s over a second. A scene
    // without the overlay runs `FadeOutDone` at once.
    void FadeToDarkAndThenFadeToLight(std::function<void()> FadeOutDone);
};

}  // namespace game
