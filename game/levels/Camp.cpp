/*
 * Plays the stop at a camp as a timed coroutine. Arrival marks the fight as stopped here, records
 * the stop, tries the skills tied to stopping and starts DoCampRoutine, which poses the hero,
 * lights the fire and ends by opening the camp view. OnPressContinue later sets the hero running
 * and fades the sound that the routine started.
 */
#include "game/levels/Camp.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundSettings.h"
#include "game/audio/StartFade.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/Battlefield.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelStats.h"
#include "game/hero/Party.h"
#include "game/hero/Achievements.h"
#include "game/battle/SkillChecker.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

BeingAnimationController* HeroPoses() {
    // Looked up afresh for every pose instead of being kept across the waits, as the hero may be
    // gone by then; a null skips that pose and the routine goes on.
    Being* hero = battlefx::Hero();
    return hero != nullptr ? hero->beingAnimationController : nullptr;
}

}  // namespace

void Camp::Init() {
    Type = LevelLocationType::Camp;
    audioSource = GetComponent<engine::AudioSource>();
    LevelLocation::Init();
}

void Camp::TriggerOnCharacterEnterBehaviour() {
    if (Battlefield* fight = Battlefield::Instance()) {
        fight->IsStoppedAtLocation = true;
        fight->activeLeveLocationEvent = this;
    }
    CharacterLevelStatsManager().UpdateCounts(CharacterLevelStats::NumberOfStops);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::StoppingHeals);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::StoppingRepairs);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::EachStopIncreasesDodgeAndCrit);
    AchievementProgress::Get().AddProgressCamps();
    StartCoroutine(DoCampRoutine());
}

// The waits add up to 0.15 + 0.2 + 0.25 + 0.25 + 0.55 + 0.2 = 1.6 seconds, the value of
// kRoutineSeconds, so a changed wait needs that constant changed too.
engine::Routine Camp::DoCampRoutine() {
    if (auto* poses = HeroPoses()) poses->PlayIdleAnimation();
    co_await engine::WaitForSeconds(0.15f);
    if (auto* poses = HeroPoses()) poses->PlayCrouchAnimation();
    co_await engine::WaitForSeconds(0.2f);
    if (auto* poses = HeroPoses()) {
        poses->SetAnimationSpeed(1.7f);
        poses->PlayCrouchInteractAnimation();
    }
    co_await engine::WaitForSeconds(0.25f);
    // Ends the speed-up to 1.7, which was meant for the crouched interaction and would otherwise
    // stay set for the poses below.
    if (auto* poses = HeroPoses()) poses->SetAnimationSpeed(1.0f);
    if (auto* effect = sparks.Get()) effect->Play();
    battlefx::Sound(AudioClipID::Ignite, 0.2f);
    PlayWiggle();
    if (auto* fire = campFX.Get()) fire->Play();
    co_await engine::WaitForSeconds(0.25f);
    if (auto* poses = HeroPoses()) poses->PlayCrouchAnimation();
    battlefx::Sound(AudioClipID::LightCamp, 0.18f);
    // The crackle plays directly on the camp's own source, so the mute setting is checked here.
    if (!SoundSettings::IsSFXMuted && audioSource != nullptr) audioSource->Play();
    co_await engine::WaitForSeconds(0.55f);
    if (auto* poses = HeroPoses()) {
        if (Party::Instance().GetHeroCharacter().equipment.HasItemEquippedToSlot(ItemSlot::Shield)) {
            poses->PlaySheildAnimation();
        } else {
            poses->PlayIdleAnimation();
        }
    }
    co_await engine::WaitForSeconds(0.2f);
    ShowEncampmentUI();
}

void Camp::ShowEncampmentUI() {
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::Camp, nullptr);
}

void Camp::OnPressContinue() {
    StartRunningAgain();
    if (audioSource != nullptr) StartCoroutine(ExtensionMethods::StartFade(*audioSource, 3.0f, 0.0f, 1.0f, true));
}

}  // namespace game
