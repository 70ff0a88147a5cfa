/*
 * Drives the hero through a fight, frame by frame: run while nobody is engaged, stand at a stop,
 * attack when an enemy is in reach. Fight chooses a target and an attack type, then starts
 * AttackSequence, which winds up, plays the animation and deals the damage or fires an arrow.
 * OnAttackDone closes the cycle, resets attackData for the next attack and sets the cooldown. Two
 * flags gate this loop: isHittingOpponent while an attack runs and oncooldown after it.
 */
#include "game/battle/CharacterBehaviour.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundSettings.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingMovement.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/battle/LoadArrow.h"
#include "game/battle/PauseGame.h"
#include "game/common/SceneHandOver.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

using battlefx::Perform;

Being* EngagedEnemy() {
    const Battlefield* fight = Battlefield::Instance();
    return fight ? fight->GetFightingOpponent() : nullptr;
}

void RemoveDeadOpponents() {
    if (auto* fight = Battlefield::Instance()) fight->RemoveDeadOpponents();
}

}  // namespace

CharacterBehaviour::CharacterBehaviour() {
    // OnAttackDone schedules and cancels the end of the cooldown by this name, so the strings must
    // stay equal.
    RegisterMethod("RemoveCoolDown", [this] { RemoveCoolDown(); });
}

void CharacterBehaviour::Awake() {
    if (!controller) controller = GetComponent<engine::CharacterController2D>();
    if (!beingMovement) beingMovement = GetComponent<BeingMovement>();
    if (!bac) bac = GetComponentInChildren<BeingAnimationController>(true);
    if (!stepAudioSource) stepAudioSource = GetComponent<engine::AudioSource>();
    if (stepAudioSource) stepAudioSource->SetVolume(kStepVolume);
}

void CharacterBehaviour::Init(BattleCharacter& hero) {
    battleCharacter = &hero;
    if (dust) {
        // The true also reaches inactive children, as the dust is switched off whenever the hero
        // stands.
        for (auto* system : dust->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            system->SetStartColor(SceneHandOver::GetDustColor().ToColor());
        }
    }
}

bool CharacterBehaviour::IsArcher() const {
    return battleCharacter && battleCharacter->GetCharacterType() == CharacterType::Archer;
}

void CharacterBehaviour::Update() {
    if (!battleCharacter || !battleCharacter->IsAlive()) return;
    const Battlefield* fight = Battlefield::Instance();
    if (fight && fight->WaitingForPvPIntro) return;
    PerformCharacterBehaviour();
}

void CharacterBehaviour::PerformCharacterBehaviour() {
    try {
        const Battlefield* fight = Battlefield::Instance();
        if (EngagedEnemy()) {
            // isFighting marks the first frame of an engagement, so the arrival skill fires once
            // and not on each frame of the fight.
            if (!isFighting) {
                Perform(SkillID::MagicalArrowWhenReachingOpponent);
                StopPlayingFootSteps();
                isFighting = true;
            }
            Fight();
        } else if (fight && fight->IsStoppedAtLocation) {
            StopPlayingFootSteps();
            // Cleared so that the next enemy reached counts as a new arrival.
            isFighting = false;
        } else if (!isHittingOpponent) {
            // A started attack finishes first when its enemy dies or leaves.
            Run();
            isFighting = false;
            StartPlayingFootSteps();
        }
    } catch (const std::exception& e) {
        // A failure costs the rest of this frame's behaviour; the next Update tries again.
        engine::Log::Error(std::string("Hero behaviour: ") + e.what());
    }
}

void CharacterBehaviour::Run() {
    if (!EngagedEnemy()) {
        if (beingMovement) beingMovement->Move(Direction::Right);
        if (bac) bac->PlayRunAnitmation();
        TotalTimeSpentRunning += engine::Time::deltaTime();
    }
    isPerformingCounterAttack = false;
}

void CharacterBehaviour::Fight() {
    if (isHittingOpponent || oncooldown) return;
    Being* target = GetTarget(attackData);
    SetSpecialAttackData(attackData, target);
    // Noted before the sequence starts, because OnAttackDone compares it with the enemy engaged at
    // the end to choose between a cooldown and an immediate attack.
    engagedAtStart_ = EngagedEnemy();
    const engine::Coroutine sequence = StartCoroutine(AttackSequence(target));
    // The sequence may already have ended (a target gone during its first step): only a running
    // one holds the cycle.
    if (sequence && engine::Coroutines::IsRunning(sequence)) isHittingOpponent = true;
}

void CharacterBehaviour::AttackEnemy(AttackData data, Being* target) {
    attackData = std::move(data);
    const engine::Coroutine sequence = StartCoroutine(AttackSequence(target));
    if (sequence && engine::Coroutines::IsRunning(sequence)) isHittingOpponent = true;
}

Being* CharacterBehaviour::GetTarget(AttackData& data) {
    // The count goes up before it is read, so this attack is included: a count of 4 is still an
    // ordinary attack and 5 looks for an enemy behind the front line. If nobody stands there, the
    // engaged enemy is taken and RandomAttack is not tried.
    SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::EveryXAttackHitsNextInstead);
    const float count = SkillChecker::GetSkillCount(SkillID::EveryXAttackHitsNextInstead);
    if (count > 4.0f) {
        if (Being* behind = InSight::NextBehindFrontline()) return behind;
    } else if (SkillChecker::HasSkill(SkillID::RandomAttack)) {
        if (Being* random = battlefx::RandomEnemyInSight()) {
            // The id travels with the attack data, and DoDamage adds it to the damage as a skill
            // that affected it.
            data.skillIdsInUse.push_back(SkillID::RandomAttack);
            return random;
        }
    }
    return EngagedEnemy();
}

void CharacterBehaviour::SetSpecialAttackData(AttackData&, Being*) {}

// Later rules win over earlier ones: the type set for a first attack can be replaced by the low
// life rule, while the skill ids of both stay in the list. EarlyFury is rolled first, and
// RiposteFirstAttack is rolled only if that fails.
void HeroCharacterBehaviour::SetSpecialAttackData(AttackData& data, Being* target) {
    if (target && !target->HasBeenAttacked()) {
        if (SkillChecker::RollForSkill(SkillID::EarlyFury)) {
            data.SetAttackType(AttackType::FuryAttack,
                               SkillChecker::GetSkillValue(SkillID::EarlyFury, nullptr));
            data.skillIdsInUse.push_back(SkillID::EarlyFury);
        } else if (SkillChecker::RollForSkill(SkillID::RiposteFirstAttack)) {
            data.SetAttackType(AttackType::StabAttack,
                               SkillChecker::GetSkillValue(SkillID::RiposteFirstAttack, nullptr));
            data.skillIdsInUse.push_back(SkillID::RiposteFirstAttack);
        }
    }
    // With a maximum of 100 the rule applies at 49 hp but not at 50.
    if (target && target->hp < target->GetMaxHP() / 2 &&
        SkillChecker::RollForSkill(SkillID::RiposteOnLowLifeEnemies)) {
        data.SetAttackType(AttackType::StabAttack,
                           SkillChecker::GetSkillValue(SkillID::RiposteOnLowLifeEnemies, nullptr));
        data.skillIdsInUse.push_back(SkillID::RiposteOnLowLifeEnemies);
    }
    // These two receive the data itself and run last, so they can still change the type chosen
    // above.
    Perform(SkillID::FuryAttack, nullptr, nullptr, nullptr, nullptr, &data);
    Perform(SkillID::Every5thAttackIsRiposte, nullptr, nullptr, nullptr, nullptr, &data);
}

// Replaces whatever type was pending with Ranged, at modifier 1; skill ids gathered by GetTarget
// are kept.
void ArcherCharacterBehaviour::SetSpecialAttackData(AttackData& data, Being*) {
    data.SetAttackType(AttackType::Ranged, 1.0f);
}

// Runs across several frames, so the target and the hero are tested again after each wait. The
// target is held as a Ref for that reason.
engine::Routine CharacterBehaviour::AttackSequence(engine::Ref<Being> target) {
    if (bac) bac->PlayIdleAnimation();
    if (auto* audio = AudioManager::Instance()) audio->PlaySwishSound();
    co_await engine::WaitForSeconds(kWindUpSeconds);

    if (!target || !target->IsAlive() || !battleCharacter || !battleCharacter->IsAlive()) {
        // Leaving without this call would keep isHittingOpponent set, and the hero would then
        // neither attack nor run.
        OnAttackDone();
        RemoveDeadOpponents();
        co_return;
    }

    // Each attack type must lead to this callback exactly once, through the animation or directly
    // when there is no animation controller, as it alone reopens the cycle.
    auto done = [this] { OnAttackDone(); };
    // The bow shot's end comes at once and resets the attack data: keep this attack's.
    AttackData thisAttack = attackData;
    switch (thisAttack.AttackType) {
        case AttackType::Normal:
            if (bac) {
                bac->PlayAttackAnimation(done);
            } else {
                done();
            }
            break;
        case AttackType::StabAttack:
            if (bac) {
                bac->PlayAttackAnimation3(done);
            } else {
                done();
            }
            battlefx::Particle(ParticleType::Counter, battleCharacter);
            break;
        case AttackType::FuryAttack:
            battlefx::Particle(ParticleType::Fury, battleCharacter);
            if (bac) {
                bac->PlayKickAnimation(done);
            } else {
                done();
            }
            // Delays only the damage: the kick has started, and the hit below lands after this
            // extra time.
            co_await engine::WaitForSeconds(kFuryExtraSeconds);
            break;
        case AttackType::Ranged: {
            if (bac) {
                bac->PlayRangedAttack(done);
            } else {
                done();
            }
            if (auto* arrows = ArrowHandler::Instance(); arrows && target) {
                LoadArrow load;
                load.CanHitEnemy = true;
                load.WillBypassPlayer = true;
                load.WillPierceEnemy = false;
                load.IsGoingRigth = true;
                // The damage is rolled at the moment of firing and from the copy, since attackData
                // may already be back to Normal.
                Damage arrowHit = battleCharacter->GetDamage(target.Get(), thisAttack);
                const engine::Vec3 from =
                    shotStartPosition ? shotStartPosition->position() : transform().position();
                arrows->FireArrow(arrowHit, battleCharacter, from, load, ArrowParticleEffect::None);
            }
            break;
        }
    }

    // The bow shot's arrow carries its hit; a second roll on the spot would hit twice.
    if (thisAttack.AttackType == AttackType::Ranged) {
        // Enemies may have died by now through other means, so the dead are cleared on this way
        // out too.
        RemoveDeadOpponents();
        co_return;
    }
    // The target can die while the fury's extra wait runs: a hit on it would count as landed.
    if (EngagedEnemy() && target && !target->IsDeadOrDying() && battleCharacter->IsAlive()) {
        // Somebody must be engaged, but it need not be this target: an attack may be aimed at an
        // enemy behind or at a random one.
        DoDamage(*target, thisAttack);
    }
    RemoveDeadOpponents();
}

// Hits with the attack data pending at the moment, which is a Normal attack unless a counter or a
// special type has been set.
void CharacterBehaviour::DoDamage(Being& target) {
    DoDamage(target, attackData);
}

// Resolves one hit in a fixed order: roll the damage, run the skills that come before the hit,
// apply it, then run the skills that depend on its outcome. Skills before the hit have no result
// to look at; those after it can read from the result whether it was dodged or critical.
void CharacterBehaviour::DoDamage(Being& target, AttackData& data) {
    Damage damage = battleCharacter->GetDamage(&target, data);
    damage.AddSkillsAffecting(data.skillIdsInUse);

    // These run before the target's state is read below, because one of them may kill it.
    Perform(SkillID::HitDoesSmallDamageToBehind);
    Perform(SkillID::RandomHitInTheBack, nullptr, &damage);
    Perform(SkillID::AttacksWithoutCritical, &target, &damage);
    Perform(SkillID::ExecuteArcherAfterStopping, &target);
    Perform(SkillID::AttackHitsAllOthersInstead, nullptr, &damage);

    // A target killed before its hit (an archer executed after a stop) takes nothing from it: the
    // hit lands nowhere, is no critical hit and kills nobody.
    const bool killedBeforeTheHit = target.IsDeadOrDying();
    if (killedBeforeTheHit) damage.IsCritical = false;
    DamageResult result = killedBeforeTheHit ? DamageResult(damage) : target.TakeDamage(damage);
    const bool landed = !killedBeforeTheHit && !result.WasDodged;

    if (landed) {
        // Only a hit that was taken counts here. A dodge or an earlier death skips the landed
        // count, the skills that count hits, and the effect.
        target.NumberOfLandedAttacksOnEnemy += 1;
        battleCharacter->characterLevelStatsManager.UpdateCounts(CharacterLevelStats::LandNormalAttack);
        Perform(SkillID::Every10thHitHitsAll, nullptr, &damage);
        Perform(SkillID::Every4thHitHitsAll, nullptr, &damage);
        damage.PlayFx();
    }
    auto* audio = AudioManager::Instance();
    if (result.WasCritical) {
        if (audio) audio->PlayCritHitSound();
    } else {
        // A dodged hit comes this way as well: it makes no sound but still counts as an attack
        // without a critical.
        if (landed && audio) audio->PlayAttackSound();
        battleCharacter->characterLevelStatsManager.UpdateCounts(
            CharacterLevelStats::PerformingAttackWitoutMakingCritical);
    }

    // From here on the skills run for missed hits too, and the result tells them what happened.
    Perform(SkillID::AttacksWitoutMissingWillDoThorns, nullptr, nullptr, &result);
    Perform(SkillID::HittingEnemyBeforeTheyAttackHeals, &target, nullptr, &result);
    Perform(SkillID::FirstAttackAfterStopHitsThreeEnemies, nullptr, &damage);
    Perform(SkillID::FirstAttackAfterStopHeals, nullptr, nullptr, &result);
    Perform(SkillID::FirstAttackAfterStopRepairs, nullptr, nullptr, &result);
    Perform(SkillID::AttackAfterStopAlsoHitsNext, nullptr, &damage);
    Perform(SkillID::CriticalDmgAlsoHitsAnotherEnemy, nullptr, &damage);
    // Counts each attempt, landed or not, unlike LandNormalAttack above.
    battleCharacter->characterLevelStatsManager.UpdateCounts(CharacterLevelStats::TryToAttack);
    for (SkillID id : {SkillID::CritHitsNextOpponent, SkillID::CritHitsAllOpponents,
                       SkillID::HitCarriesToNext, SkillID::EachHitCanHitNextEnemy}) {
        Perform(id, nullptr, &damage, &result);
    }
    Perform(SkillID::FirstAttackAlsoHitsNext, &target, &damage);
    // Skills for killing blows must not credit this hit with a death that came before it.
    if (!killedBeforeTheHit) {
        for (SkillID id :
             {SkillID::KillingBlowHitsNext, SkillID::KillingStrikeHitsAll, SkillID::KillingAttackHitsTwo}) {
            Perform(id, &target, &damage, &result);
        }
    }
    Perform(SkillID::RiposteAfterAttack);

    // Raised last and also for a dodge, so whatever reads it during the skills above sees the
    // number from before this attack.
    target.NumberOfTimesAttackedByMe += 1;
}

void CharacterBehaviour::OnAttackDone() {
    isHittingOpponent = false;
    oncooldown = true;
    // A fresh object also drops the skill ids of the finished attack, which would otherwise be
    // credited to the next one.
    attackData = AttackData(AttackType::Normal);

    // Used as a delay, so a larger value means slower attacks: 1.5 waits longer than 1.0.
    float cooldown = battleCharacter ? battleCharacter->GetAttackSpeed() : 0.0f;
    // A counter requested during this attack becomes the next one: a stab with the stored modifier
    // and ids, after its own fixed cooldown.
    if (isPerformingCounterAttack) {
        attackData.SetAttackType(AttackType::StabAttack, counterAttackDmgModfier);
        isPerformingCounterAttack = false;
        attackData.skillIdsInUse = std::move(counterAttackIDs);
        // A moved-from vector has no promised content, so it is emptied before new ids are added.
        counterAttackIDs.clear();
        cooldown = kCounterCooldown;
    }
    // An archer waits out the cooldown whether or not an enemy is engaged; others wait only while
    // the same enemy stays engaged.
    if (IsArcher()) {
        // An older pending call would end the new cooldown too early.
        CancelInvoke("RemoveCoolDown");
        Invoke("RemoveCoolDown", cooldown);
    }
    if (!battleCharacter || !battleCharacter->IsAlive()) {
        // A dead hero needs no further attack, so the call scheduled for an archer just above is
        // withdrawn.
        CancelInvoke("RemoveCoolDown");
        return;
    }
    if (IsArcher()) return;
    // An engagement that began during this attack (its enemy died, the next stood in reach) is
    // attacked at once, as one begun after it would be.
    Being* engaged = EngagedEnemy();
    if (engaged && engaged == engagedAtStart_.Get()) {
        // Nobody attacks during the wait, so the figures go back to idle instead of holding the
        // last pose of the attack.
        PlayIdleOnEveryBattleCharacter();
        CancelInvoke("RemoveCoolDown");
        Invoke("RemoveCoolDown", cooldown);
    } else {
        // Nothing engaged: the next enemy can be attacked the moment it is reached.
        CancelInvoke("RemoveCoolDown");
        oncooldown = false;
    }
}

void CharacterBehaviour::PlayIdleOnEveryBattleCharacter() {
    if (const Battlefield* fight = Battlefield::Instance()) {
        for (const auto& character : fight->BattleCharacter) {
            if (character && character->CharacterBehaviour && character->CharacterBehaviour->bac) {
                character->CharacterBehaviour->bac->PlayIdleAnimation();
            }
        }
    } else if (bac) {
        bac->PlayIdleAnimation();
    }
}

// Only queues the counter; OnAttackDone turns it into the next attack. Of several requests before
// that, the last modifier wins while the ids add up: 1.5 and then 2.0 gives 2.0 with both ids.
void CharacterBehaviour::DoStabAttack(SkillID id, float dmgModfier) {
    isPerformingCounterAttack = true;
    counterAttackDmgModfier = dmgModfier;
    counterAttackIDs.push_back(id);
}

void CharacterBehaviour::StopPlayingFootSteps() {
    // The playing sound doubles as the running state, so repeated calls while standing do nothing
    // and the dust goes off together with the steps.
    if (stepAudioSource && stepAudioSource->isPlaying()) {
        stepAudioSource->Stop();
        if (dust) dust->SetActive(false);
    }
}

void CharacterBehaviour::StartPlayingFootSteps() {
    // Muted or paused, the dust is not switched on either, as it follows the sound.
    if (SoundSettings::IsSFXMuted || PauseGame::IsGamePaused) return;
    if (!stepAudioSource || stepAudioSource->isPlaying()) return;
    stepAudioSource->Play();
    if (dust) dust->SetActive(true);
}

}  // namespace game
