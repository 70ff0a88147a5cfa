/*
 * Plays the end of a level's road as a chain of delayed calls. Reaching the chest stops the hero,
 * finishes the level and opens the chest, which pays the gold, records progress and then schedules
 * either the hand-over to the end of the run or the hero's running on. Obsidian and boss levels
 * first show their skill points, which pushes the later step back.
 */
#include "game/battle/EndChest.h"

#include "game/battle/FightLoot.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/Battlefield.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Achievements.h"
#include "game/hero/AnalyticsEvents.h"

namespace game {
namespace {

// Null outside a fight or when the fight has no loot; the chest then opens without gold.
FightLoot* Loot() {
    Battlefield* fight = Battlefield::Instance();
    return fight != nullptr ? fight->Loot() : nullptr;
}

}  // namespace

EndChest::EndChest() {
    // Invoke finds these methods by their text, so each name must match the one used in the calls
    // below exactly.
    RegisterMethod("OnDoneWiggle", [this] { OnDoneWiggle(); });
    RegisterMethod("CreateObsidianDisplay", [this] { CreateObsidianDisplay(); });
    RegisterMethod("ContinueRunning", [this] { ContinueRunning(); });
    RegisterMethod("OnChestDone", [this] { OnChestDone(); });
}

bool EndChest::RunsOnPastTheChest(LocationID location) {
    return location == LocationID::Fight_1_2 || location == LocationID::Fight_6_5 ||
           location == LocationID::Fight25Hard1;
}

// Hidden until the front ObjectDeactivator area reaches the chest and switches its visuals on.
void EndChest::Start() { DeActivateVisableObjects(); }

LocationID EndChest::Location() const { return GameBalancer::GetActiveLevelId(); }

void EndChest::TriggerOnCharacterEnterBehaviour() {
    // Open for the rest of the scene once reached.
    if (opened) return;
    if (BattleCharacter* hero = BattleCharacter::Hero()) hero->didBeatLevel = true;
    Battlefield* controller = Battlefield::Instance();
    // Holds the hero at the chest. Within this class only ContinueRunning releases him, so on
    // ordinary levels he stays until the run is handed over.
    if (controller != nullptr) controller->IsStoppedAtLocation = true;
    if (Being* hero = battlefx::Hero()) {
        if (hero->beingAnimationController != nullptr) hero->beingAnimationController->PlayIdleRelaxedAnimation();
    }
    // The won level counts: a finished mission, the personal best, a refreshed shop.
    if (controller != nullptr) controller->FinishActiveLevel();
    OpenChest();
}

void EndChest::OpenChest() {
    // Set before the payout, so entering the area again changes nothing. OpenChest itself does not
    // test the flag; a direct caller has to ask IsOpen first or the gold is generated again.
    opened = true;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(openSprite);
    battlefx::Sound(AudioClipID::OpenChest, 0.6f);
    BattleInterface::Get().ResetRage();

    const LocationID location = Location();
    if (FightLoot* loot = Loot()) {
        const engine::Vec3 at = transform().position();
        loot->GenerateGoldInScene(GameBalancer::GetGoldForEndChest(location), true, at.x, at.y);
    }
    AchievementProgress::Get().FinishLevelProgress();
    AnalyticsEvents::Get().FinishLevel(static_cast<int>(location));

    if (engine::GameObject* idle = fx.Get()) idle->SetActive(false);
    PlayWiggle();
    if (engine::ParticleSystem* burst = openFX.Get()) burst->Play();
    if (ExtensionMethods::IsObsidianLevel(location))
        AchievementProgress::Get().FinishObsidianLevelProgress();

    // Shifts whatever follows by the length of the skill point display. The hand-over comes after
    // 3.5 s, or 5.0 s on an obsidian or boss level; running on comes after 2.5 s or 4.0 s.
    float extra = 0.0f;
    if (ExtensionMethods::IsObsidianLevel(location) || ExtensionMethods::IsBossLevel(location)) {
        Invoke("CreateObsidianDisplay", kObsidianDisplayDelay);
        extra = kObsidianDisplayDelay;
    }
    // Exactly one of the two endings is scheduled: the return keeps a level that hands over here
    // from also letting the hero run on.
    if (!RunsOnPastTheChest(location)) {
        Invoke("OnChestDone", extra + kHandOverDelay);
        return;
    }
    HideFightInterface();
    Invoke("ContinueRunning", extra + kRunOnDelay);
    if (location == LocationID::Fight_1_2 && RemoteConfigValues::Instance().UseInAppReview)
        if (Battlefield* controller = Battlefield::Instance()) controller->StartRequestFlowForInAppReview();
}

void EndChest::HideFightInterface() { BattleInterface::Get().HideFightInterface(); }

void EndChest::PlayWiggle() {
    engine::FeedbackPlayer* player = wiggle.Get();
    if (player == nullptr) return;
    // The effects are set anew before each play. The shake is built for 0.35 s, but OnDoneWiggle
    // stops the player after 0.3 s.
    player->SetEffects({engine::FeedbackEffect::ScaleShake(kWiggleSeconds, {0.1f, 0.1f, 0.0f})});
    player->Play();
    Invoke("OnDoneWiggle", kWiggleRestoreDelay);
}

void EndChest::OnDoneWiggle() {
    if (engine::FeedbackPlayer* player = wiggle.Get()) player->Stop();
}

void EndChest::CreateObsidianDisplay() {
    // Only shown here: the fight-done view grants the points.
    const LocationID location = Location();
    // An obsidian level takes precedence should a level count as both kinds.
    const int points = ExtensionMethods::IsObsidianLevel(location) ? GameBalancer::SkillPointsPerObsidianLevel
                                                                   : GameBalancer::SkillPointsPerBossLevel;
    battlefx::Sound(AudioClipID::ObsidianSkillPoint, 0.75f);
    Being* hero = battlefx::Hero();
    // The text hangs over the hero's head, so without him only the sound is heard.
    if (hero == nullptr) return;
    BattleInterface::Get().ShowIconTextOverHead(*hero, std::to_string(points) + " ", engine::Color::White(),
                                                kObsidianPointsFontSize, true,
                                                TextIcon{"Icon_ObsidianFist", false, true});
}

void EndChest::ContinueRunning() {
    if (Battlefield* controller = Battlefield::Instance()) {
        // Undoes the stop made on reaching the chest and drops the active location event with it,
        // so the hero is no longer tied to this place.
        controller->IsStoppedAtLocation = false;
        controller->activeLeveLocationEvent = nullptr;
    }
}

void EndChest::OnChestDone() {
    BattleInterface::Get().SetVisablityWorldCanvasUI(false);
    if (Battlefield* controller = Battlefield::Instance()) {
        controller->ShowUIWhenRunIsDone();
        controller->SendPvPResult();
    }
}

}  // namespace game
