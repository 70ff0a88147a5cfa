/*
 * Moves the world map from one area to another and keeps the HUD in step with it. Travel checks
 * the target, hides the registered HUD objects, and at the dark point of the fade swaps the areas
 * and jumps the camera; without a fade the swap happens at once. The jump sets
 * SceneHandOver::CurrentWorld, which the HUD objects and the region label then read, so it has to
 * come first. Registry members are held as weak references, and dead ones are dropped before each
 * walk. The fades into a fight use the same overlay and run their callbacks directly when there is
 * none.
 */
#include "game/world/WorldMovement.h"

#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/audio/MusicHandler.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/meta/LoreClickableManager.h"
#include "game/world/UIVisability.h"
#include "game/world/WorldHUD.h"

namespace game {

// ---- Area, AreaActivatior, CameraMove ----

Area* AreaActivatior::Find(WorldID id) const {
    for (const auto& ref : areas) {
        if (Area* area = ref.Get(); area && area->areaID == id) return area;
    }
    return nullptr;
}

bool AreaActivatior::SetAreaActive(WorldID id, bool active) {
    Area* area = Find(id);
    if (!area) {
        engine::Log::Error("No area " + engine::EnumToString(id) + " on the map");
        return false;
    }
    area->gameObject().SetActive(active);
    return true;
}

void CameraMove::MoveTo(engine::Vec2 position) {
    // The scene's camera wakes with the scene: looked up at the first move when none was given.
    if (!cam) {
        if (engine::Camera* main = engine::Camera::main()) cam = &main->gameObject();
    }
    // The camera keeps z = -10, in front of the area canvases at z = 0; only x and y follow the
    // area.
    if (engine::GameObject* camera = cam.Get()) camera->transform().SetPosition({position.x, position.y, -10.0f});
}

// ---- WorldMovement ----

void WorldMovement::Start() {
    // The listener holds a Ref instead of a bare pointer, so a language change after this
    // component is gone does nothing.
    engine::Ref<WorldMovement> self(this);
    languageListener_ = LocalizationManager::Instance().AddListener([self] {
        if (WorldMovement* movement = self.Get()) movement->SetLabel();
    });
}

void WorldMovement::OnDestroy() {
    languageListener_.Reset();
}

void WorldMovement::MoveToWorldLocation(WorldID moveTo, WorldID comingFrom, bool useFade) {
    AreaActivatior* activator = areaActivatior.Get();
    // All checks come before anything is hidden or faded, so a refused trip leaves the screen and
    // the current area as they were.
    if (!ExtensionMethods::IsInFirstWorld(moveTo) || !activator || !activator->Find(moveTo)) {
        engine::Log::Error("Travel to " + engine::EnumToString(moveTo) + ", which has no area on the map");
        return;
    }
    if (useFade) {
        HideGOWhileMoving(ViewType::None);
        engine::Ref<WorldMovement> self(this);
        const auto atDark = [self, moveTo, comingFrom] {
            if (WorldMovement* movement = self.Get()) movement->ArriveAt(moveTo, comingFrom);
        };
        if (WorldSceneFade* fade = Fade()) {
            // The swap runs at 0.6 s and light starts to return at 0.75 s, which leaves 0.15 s of
            // full dark to cover the jump.
            fade->FadeInAndFadeOut(kDarkFadeInSeconds, kDarkFadeBackAfterSeconds, kDarkFadeOutSeconds, atDark);
        } else {
            atDark();
        }
    } else {
        ArriveAt(moveTo, comingFrom);
    }
    // This call sits outside the arrival callback, so with a fade CurrentWorld may still name the
    // old area; both ids are passed for that reason.
    if (MusicHandler* music = MusicHandler::Instance()) music->PlayWorldPartSound(moveTo, comingFrom);
}

void WorldMovement::ArriveAt(WorldID moveTo, WorldID comingFrom) {
    AreaActivatior* activator = areaActivatior.Get();
    if (!activator) return;
    // When both ids are equal the area stays on instead of being switched off and on again. The
    // Find keeps a missing old area from being logged as an error; the new one is still activated.
    if (comingFrom != WorldID::None && comingFrom != moveTo && activator->Find(comingFrom))
        activator->DeactivateArea(comingFrom);
    activator->ActivateArea(moveTo);
    MoveCameraToLocation(moveTo, true);
}

void WorldMovement::MoveCameraToLocation(WorldID worldId, bool /*instant*/) {
    // This must precede the two calls below: ShowGOWhenDoneMoving and SetLabel take no area and
    // read CurrentWorld, so they would otherwise decide for the area just left.
    SceneHandOver::SetCurrentWorld(worldId);
    if (CameraMove* move = cameraMove.Get()) move->MoveTo(GetLocation(worldId));
    ShowGOWhenDoneMoving();
    SetLabel();
    if (LoreClickableManager* lore = LoreClickableManager::Instance()) lore->ResetCountWhenMovingBetweenParts();
}

void WorldMovement::RegisterObjectToHideWhileMoving(UIVisability& go) {
    hideWhileMoving.emplace_back(&go);
}

void WorldMovement::RegisterHudObject(engine::GameObject& object, std::vector<ViewType> ignoredViews,
                                      std::vector<WorldID> worlds) {
    auto* member = object.AddComponent<HudObjectVisability>();
    member->IgnoreViews = std::move(ignoredViews);
    member->worlds = std::move(worlds);
    // The registry only refers to the new component, which lives on the object; destroying the
    // object is enough to leave the registry.
    RegisterObjectToHideWhileMoving(*member);
}

void WorldMovement::HideGOWhileMoving(ViewType viewType) {
    std::erase_if(hideWhileMoving, [](const engine::Ref<UIVisability>& ref) { return !ref; });
    // A copy: a member may register another while it hides.
    const auto members = hideWhileMoving;
    for (const auto& ref : members) {
        UIVisability* member = ref.Get();
        if (!member) continue;
        if (viewType == ViewType::None || !member->Ignores(viewType)) member->HideWhileMoving();
    }
}

void WorldMovement::ShowGOWhenDoneMoving() {
    std::erase_if(hideWhileMoving, [](const engine::Ref<UIVisability>& ref) { return !ref; });
    // Walks a copy as the hiding does, so a member that registers another cannot invalidate the
    // loop. The newcomer is not asked until the next walk.
    const auto members = hideWhileMoving;
    for (const auto& ref : members) {
        if (UIVisability* member = ref.Get()) member->ShowIfShouldBeVisible(SceneHandOver::CurrentWorld);
    }
}

WorldSceneFade* WorldMovement::Fade() const {
    WorldSceneFade* fade = worldFade.Get();
    if (fade) return fade;
    // The overlay is off between fades.
    const auto all = engine::FindObjectsOfType<WorldSceneFade>(true);
    return all.empty() ? nullptr : all.front();
}

void WorldMovement::FadeToDark(std::function<void()> FadeOutDone) {
    WorldSceneFade* fade = Fade();
    if (!fade) {
        if (FadeOutDone) FadeOutDone();
        return;
    }
    engine::Ref<WorldSceneFade> faded(fade);
    // The overlay goes off before the callback runs, so whatever the callback starts does not find
    // it still active. The Ref covers an overlay destroyed during the fade.
    fade->FadeIn(kFightFadeSeconds, [faded, done = std::move(FadeOutDone)] {
        if (WorldSceneFade* f = faded.Get()) f->TurnOff();
        if (done) done();
    });
}

void WorldMovement::FadeToDarkAndThenFadeToLight(std::function<void()> FadeOutDone) {
    WorldSceneFade* fade = Fade();
    if (!fade) {
        if (FadeOutDone) FadeOutDone();
        return;
    }
    fade->FadeInAndFadeOut(kDarkFadeInSeconds, kDarkFadeBackAfterSeconds, kDarkFadeOutSeconds, std::move(FadeOutDone));
}

void WorldMovement::SetLabel() {
    WorldHUD* hud = WorldHUD::Instance();
    engine::Label* label = hud ? hud->regionLabel.Get() : nullptr;
    if (label) ExtensionMethods::SetTranslatedText(*label, GetRegionName(SceneHandOver::CurrentWorld));
}

std::string WorldMovement::GetRegionName(WorldID worldId) {
    if (!ExtensionMethods::IsInFirstWorld(worldId)) return {};
    // Counts from World1, so World1 gives 1 and World3 gives 3, hence \"World.Area3.Name\". This
    // relies on the eight enum values being consecutive.
    const int number = static_cast<int>(worldId) - static_cast<int>(WorldID::World1) + 1;
    return LocalizationManager::Instance().GetTranslation("World.Area" + std::to_string(number) + ".Name");
}

engine::Vec2 WorldMovement::GetLocation(WorldID id) const {
    for (const auto& ref : areas) {
        if (const Area* area = ref.Get(); area && area->areaID == id) {
            const engine::Vec3 p = area->transform().position();
            return {p.x, p.y};
        }
    }
    return {};
}

}  // namespace game
