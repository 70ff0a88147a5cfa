#include "game/world/WorldMovement.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "game/common/SceneHandOver.h"

namespace game {

void WorldMovement::RegisterHudObject(engine::GameObject& object, std::vector<ViewType> ignoredViews,
                                      std::vector<WorldID> worlds) {
    hudObjects.push_back(
        {engine::Ref<engine::GameObject>(&object), std::move(ignoredViews), std::move(worlds)});
}

void WorldMovement::HideGOWhileMoving(ViewType viewType) {
    for (auto& hud : hudObjects) {
        engine::GameObject* object = hud.object.Get();
        if (!object) continue;
        const bool staysVisible =
            viewType != ViewType::None &&
            std::find(hud.ignoredViews.begin(), hud.ignoredViews.end(), viewType) != hud.ignoredViews.end();
        if (!staysVisible) object->SetActive(false);
    }
}

void WorldMovement::ShowGOWhenDoneMoving() {
    for (auto& hud : hudObjects) {
        engine::GameObject* object = hud.object.Get();
        if (!object) continue;
        const bool inThisWorld =
            hud.worlds.empty() || std::find(hud.worlds.begin(), hud.worlds.end(),
                                            SceneHandOver::CurrentWorld) != hud.worlds.end();
        if (inThisWorld) object->SetActive(true);
    }
}

void WorldMovement::FadeToDarkAndThenFadeToLight(std::function<void()> FadeOutDone) {
    WorldSceneFade* fade = worldFade.Get();
    if (!fade) fade = engine::FindFirstObjectOfType<WorldSceneFade>();
    if (!fade) {
        if (FadeOutDone) FadeOutDone();
        return;
    }
    fade->FadeInAndFadeOut(kDarkFadeInSeconds, kDarkFadeBackAfterSeconds, kDarkFadeOutSeconds, std::move(FadeOutDone));
}

}  // namespace game
