/*
 * Runs the map's arrows, backdrop scale, ground sounds and hard-mode mist. An arrow enters the
 * WorldMovement registry on waking, which later hides it during travel and asks it to decide again
 * after each camera jump; a press on it starts that travel with a fade. What shows or sounds
 * depends on SceneHandOver::CurrentWorld, the hero's finished missions and the hard mode of the
 * party. Both sound handlers stay silent while a view is active.
 */
#include "game/world/WorldMapParts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

bool AnyViewShowing() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views && views->AnyViewActive();
}

void Play(AudioClipID clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

}  // namespace

// ---- WorldArrow ----

void WorldArrow::Awake() {
    // An arrow that wakes before WorldMovement exists is not registered, so travel would neither
    // hide it nor make it decide again.
    if (WorldMovement* movement = WorldMovement::Instance()) movement->RegisterObjectToHideWhileMoving(*this);
}

void WorldArrow::Start() {
    ShowIfShouldBeVisible(SceneHandOver::CurrentWorld);
}

void WorldArrow::ShowIfShouldBeVisible(WorldID worldId) {
    if (worldId != BelongsInWorldId) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // The requirement is stored as a normal-mode id, so GetLocationID converts it before the
    // hero's missions are asked.
    if (requirmentID != LocationID::None &&
        !Party::Instance().GetHeroCharacter().HasFinishedMission(GameBalancer::GetLocationID(requirmentID))) {
        gameObject().SetActive(false);
    }
}

void WorldArrow::HideWhileMoving() {
    gameObject().SetActive(false);
}

void WorldArrow::OnPress() {
    Play(AudioClipID::StoneDragging, 0.04f);
    if (WorldMovement* movement = WorldMovement::Instance())
        movement->MoveToWorldLocation(MoveToWorldId, BelongsInWorldId, true);
}

// ---- WorldBackgroundFitter ----

float WorldBackgroundFitter::ScaleFor(float aspect, float defaultMin, float* chosenMin) {
    // Aspect 16:9 gives 1.778 x 0.2604 = 0.463, so the 0.52 minimum wins. Aspect 2.2 gives 0.573,
    // above a default of 0.5, and is used as it is.
    const float minimum = aspect > 1.5f && aspect < 2.0f ? 0.52f : defaultMin;
    if (chosenMin) *chosenMin = minimum;
    return std::max(aspect * 0.2604f, minimum);
}

void WorldBackgroundFitter::Awake() {
    const engine::Vec2 screen = engine::Renderer::Current().LogicalSize();
    const float scale = ScaleFor(screen.x / screen.y, defaultMinAllowed, &minAllowedWitdh);
    transform().SetLocalScale({scale, scale, 0.0f});
}

// ---- sounds ----

AudioClipID BackgroundSound::ClipOf(WorldID worldId) {
    switch (worldId) {
        case WorldID::World1: return AudioClipID::BackgroundForest1;
        case WorldID::World2: return AudioClipID::BackgroundSand1;
        case WorldID::World3: return AudioClipID::BackgroundSwamp;
        case WorldID::World4: return AudioClipID::BackgroundForest1;
        case WorldID::World5: return AudioClipID::BackgroundTower;
        case WorldID::World6: return AudioClipID::BackgroundSand2;
        case WorldID::World7: return AudioClipID::Snow;
        case WorldID::World8: return AudioClipID::BackgroundAsh;
        default: return AudioClipID::None;
    }
}

// The event system only hands the press to what lies on top, so a press that reaches the map
// was on no part of the HUD.
void BackgroundSound::OnPointerClick(engine::PointerEventData&) {
    if (!ExtensionMethods::IsInFirstWorld(SceneHandOver::CurrentWorld) || AnyViewShowing()) return;
    Play(ClipOf(SceneHandOver::CurrentWorld), 0.12f);
}

void WorldSound::OnPointerClick(engine::PointerEventData&) {
    if (Sounds.empty() || AnyViewShowing()) return;
    const AudioClipID clip = ExtensionMethods::GetRandomFromList(Sounds);
    // The volume follows the whole list, not the clip drawn: one Snow entry makes each sound of
    // this object play at 0.12.
    const bool snow = std::find(Sounds.begin(), Sounds.end(), AudioClipID::Snow) != Sounds.end();
    Play(clip, snow ? 0.12f : 0.3f);
}

// ---- mist ----

void HardModeMistController::Start() {
    gameObject().SetActive(Party::Instance().GetCurrentHardMode(LocationID::None) != 0);
}

}  // namespace game
