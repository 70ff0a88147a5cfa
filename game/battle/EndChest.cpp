#include "game/battle/EndChest.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleServices.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/Battlefield.h"
#include "game/levels/Level.h"
#include "game/levels/LootManager.h"
#include "game/levels/StopHelpers.h"
#include "game/battle/FightServices.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Achievements.h"
#include "game/hero/AnalyticsEvents.h"

namespace game {

EndChest::EndChest() {
    RegisterMethod("OnDoneWiggle", [this] { OnDoneWiggle(); });
    RegisterMethod("CreateObsidianDisplay", [this] { CreateObsidianDisplay(); });
    RegisterMethod("ContinueRunning", [this] { ContinueRunning(); });
    RegisterMethod("OnChestDone", [this] { OnChestDone(); });
}

bool EndChest::RunsOnPastTheChest(LocationID location) {
    return location == LocationID::Fight_1_2 || location == LocationID::Fight_6_5 ||
           location == LocationID::Fight25Hard1;
}

void EndChest::Start() { DeActivateVisableObjects(); }

LocationID EndChest::Location() const {
    const Battlefield* controller = Battlefield::Instance();
    const Level* level = controller != nullptr ? controller->ActiveLevel.Get() : nullptr;
    return level != nullptr ? level->locationdID : LocationID::None;
}

void EndChest::TriggerOnCharacterEnterBehaviour() {
    // Open for the rest of the scene once reached.
    if (opened) return;
    if (BattleCharacter* hero = BattleCharacter::Hero()) hero->didBeatLevel = true;
    Battlefield* controller = Battlefield::Instance();
    if (controller != nullptr) controller->IsStoppedAtLocation = true;
    if (Being* hero = battlefx::Hero()) {
        if (hero->beingAnimationController != nullptr) hero->beingAnimationController->PlayIdleRelaxedAnimation();
    }
    // The won level counts: a finished mission, the personal best, a refreshed shop.
    if (Level* level = controller != nullptr ? controller->ActiveLevel.Get() : nullptr) level->SetIsFinished();
    OpenChest();
}

void EndChest::OpenChest() {
    opened = true;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(openSprite);
    battlefx::Sound(AudioClipID::OpenChest, 0.6f);
    BattleServices::Notify(BattleServices::Get().ResetRage);

    const LocationID location = Location();
    if (LootManager* loot = stops::Loot()) {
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

    float extra = 0.0f;
    if (ExtensionMethods::IsObsidianLevel(location) || ExtensionMethods::IsBossLevel(location)) {
        Invoke("CreateObsidianDisplay", kObsidianDisplayDelay);
        extra = kObsidianDisplayDelay;
    }
    if (!RunsOnPastTheChest(location)) {
        Invoke("OnChestDone", extra + kHandOverDelay);
        return;
    }
    HideFightInterface();
    Invoke("ContinueRunning", extra + kRunOnDelay);
    if (location == LocationID::Fight_1_2 && RemoteConfigValues::Instance().UseInAppReview)
        FightServices::Get().StartRequestFlowForInAppReview();
}

void EndChest::HideFightInterface() {
    // The hero runs on to a scripted stop: the road ahead is a scene, not a fight.
    Battlefield* controller = Battlefield::Instance();
    if (controller == nullptr) return;
    if (DistanceBar* bar = controller->distanceBarManager.Get()) bar->Hide();
    if (HUD* hud = controller->Hud.Get()) {
        hud->HidePotions();
        hud->HideRage();
    }
    if (engine::GameObject* ui = controller->CharacterUI.Get()) ui->SetActive(false);
    if (BattleSkillDisplayUI* skills = BattleSkillDisplayUI::Instance()) skills->Hide();
}

void EndChest::PlayWiggle() {
    engine::FeedbackPlayer* player = wiggle.Get();
    if (player == nullptr) return;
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
    const int points = ExtensionMethods::IsObsidianLevel(location) ? GameBalancer::SkillPointsPerObsidianLevel
                                                                   : GameBalancer::SkillPointsPerBossLevel;
    battlefx::Sound(AudioClipID::ObsidianSkillPoint, 0.75f);
    Being* hero = battlefx::Hero();
    DmgNumberManager* numbers = Battlefield::Numbers();
    if (hero == nullptr || numbers == nullptr) return;
    DmgDisplaySprite icon("Icon_ObsidianFist", false);
    icon.IsObsidianPoint = true;
    numbers->ShowMiscHappeningText(&Battlefield::HeadOf(*hero), std::to_string(points) + " ",
                                   engine::Color::White(), kObsidianPointsFontSize, true, &icon);
}

void EndChest::ContinueRunning() {
    if (Battlefield* controller = Battlefield::Instance()) {
        controller->IsStoppedAtLocation = false;
        controller->activeLeveLocationEvent = nullptr;
    }
}

void EndChest::OnChestDone() {
    BattleServices::Notify(BattleServices::Get().SetVisablityWorldCanvasUI, false);
    if (Battlefield* controller = Battlefield::Instance()) {
        controller->ShowUIWhenRunIsDone();
        controller->SendPvPResult();
    }
}

}  // namespace game
