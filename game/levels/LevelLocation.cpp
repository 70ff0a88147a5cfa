/*
 * Runs the hero's halt at a stop, from arrival until he runs on. Arrival raises the fight's stop
 * flag, performs the skills tied to stopping and then either acts at once or leaves the action to
 * the stop's own button. StartRunningAgain is the counterpart that lowers the flag and forgets the
 * active stop.
 */
#include "game/levels/LevelLocation.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/Battlefield.h"
#include "game/hero/CharacterLevelStats.h"
#include "game/hero/Party.h"
#include "game/levels/StopServices.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

// The fight's hero: the installed answer, else the fight controller's.
Being* Hero() { return battlefx::Hero(); }

}  // namespace

void LevelLocation::Init() {
    const float x = transform().position().x;
    // A stop outside the activator's range at creation starts with its visible objects switched
    // off.
    if (!StopServices::Get().IsWithinBattleActivator(x)) DeActivateVisableObjects();
}

void LevelLocation::OnTouchedByHero() { Party::Instance().AddLevelLocationCount(Type); }

void LevelLocation::TriggerOnCharacterEnterBehaviour() {
    // Type must already be set by the kind's Init; these two chests skip the wiggle and the effect
    // on arrival.
    if (Type != LevelLocationType::BountyChest && Type != LevelLocationType::SecretChest) {
        PlayWiggle();
        if (auto* effect = onInterActFx.Get()) effect->Play();
    }
    Battlefield* fight = Battlefield::Instance();
    if (fight != nullptr) fight->IsStoppedAtLocation = true;
    if (Being* hero = Hero(); hero != nullptr && hero->beingAnimationController != nullptr) {
        hero->beingAnimationController->PlayIdleAnimation();
    }
    CharacterLevelStatsManager().UpdateCounts(CharacterLevelStats::NumberOfStops);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::StoppingHeals);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::StoppingRepairs);
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::EachStopIncreasesDodgeAndCrit);
    // A stop without a button in the world acts immediately and offers continue; one with its own
    // button does neither here.
    if (!HasInteractButtonInWorldSpace()) {
        InteractWithLocation();
        StopServices::Get().ShowContinueButton();
    }
    // Recorded last, so code run by InteractWithLocation does not yet find this stop as the active
    // one.
    if (fight != nullptr) fight->activeLeveLocationEvent = this;
}

void LevelLocation::PlayWiggle() {
    engine::FeedbackPlayer* wiggle = player.Get();
    if (wiggle == nullptr) return;
    // A failing wiggle costs a warning, and the rest of the arrival still goes on.
    try {
        wiggle->Play();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("A stop's wiggle failed: ") + error.what());
    }
}

void LevelLocation::HideFx() {
    if (auto* effect = fx.Get()) effect->SetActive(false);
}

void LevelLocation::StartRunningAgain() {
    Battlefield* fight = Battlefield::Instance();
    if (fight == nullptr) return;
    fight->IsStoppedAtLocation = false;
    fight->activeLeveLocationEvent = nullptr;
}

}  // namespace game
